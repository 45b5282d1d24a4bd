#include "app/password_encoding.h"

#include <cstddef>

namespace {

// base raised to exponent; exponent 0 gives 1.
unsigned IntPower(unsigned base, unsigned exponent) {
  unsigned result = 1;
  for (unsigned i = 0; i < exponent; ++i) result *= base;
  return result;
}

// Binary digits of the number by repeated halving, each remainder put in front
// (0 gives the empty text; the padding below makes it "00000000").
std::string BinaryText(unsigned number) {
  std::string digits;
  while (number > 0) {
    digits.insert(digits.begin(), char('0' + number % 2));
    number /= 2;
  }
  return digits;
}

std::string PadToEight(std::string digits) {
  while (digits.size() < 8) digits.insert(digits.begin(), '0');
  return digits;
}

// Sum of digit x 2^(distance from the end).
unsigned BinaryValue(std::string_view digits) {
  unsigned value = 0;
  for (std::size_t i = 0; i < digits.size(); ++i)
    if (digits[i] == '1') value += IntPower(2, unsigned(digits.size() - 1 - i));
  return value;
}

// "0000" -> 'A', "0001" -> 'B', ..., "1111" -> 'P'.
char NibbleLetter(std::string_view fourDigits) { return char('A' + BinaryValue(fourDigits)); }

}  // namespace

std::string EncodePassword(std::string_view text) {
  std::string bits;
  bits.reserve(text.size() * 8);
  for (unsigned char byte : text) bits += PadToEight(BinaryText(byte));
  if (bits.empty()) return {};

  std::string rotated = bits.substr(3) + bits.substr(0, 3);

  std::string letters;
  letters.reserve(text.size() * 2);
  // Groups of 8 from the end: the last group becomes the first byte.
  for (std::size_t end = rotated.size(); end >= 8; end -= 8) {
    std::string_view group = std::string_view(rotated).substr(end - 8, 8);
    letters += NibbleLetter(group.substr(0, 4));
    letters += NibbleLetter(group.substr(4, 4));
  }
  return letters;
}
