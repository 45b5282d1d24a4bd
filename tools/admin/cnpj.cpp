/*
 * Completes a 12-digit CNPJ base with two modulus-11 check digits, the second taken over the first
 * as well, and punctuates any 14-digit result.
 */
#include "cnpj.h"

namespace {

char CheckDigit(const std::string& digits) {
  // Weights run 2..9 from the right, starting again after 9.
  int sum = 0, weight = 2;
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    sum += (*it - '0') * weight;
    weight = weight == 9 ? 2 : weight + 1;
  }
  const int rest = sum % 11;
  // Remainder 0 or 1 gives '0'; remainder 4 gives '7'.
  return static_cast<char>('0' + (rest < 2 ? 0 : 11 - rest));
}

}  // namespace

std::string CnpjDigits(const std::string& twelveDigits) {
  std::string digits = twelveDigits;
  digits += CheckDigit(digits);
  digits += CheckDigit(digits);
  return digits;
}

std::string FormatCnpj(const std::string& d) {
  if (d.size() != 14) return d;
  return d.substr(0, 2) + "." + d.substr(2, 3) + "." + d.substr(5, 3) + "/" + d.substr(8, 4) + "-" + d.substr(12, 2);
}
