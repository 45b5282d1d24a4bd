/*
 * Case changes, trimming and cutting for single-byte text, plus conversion between CP1252 and
 * UTF-8. Cp1252ToUtf8 maps each byte through Cp1252ToUnicode and encodes the code point with
 * AppendUtf8. Utf8ToCp1252 decodes each well-formed UTF-8 sequence to a code point and maps it
 * back through UnicodeToCp1252, so both directions share the one table for 0x80-0x9F. Input that
 * cannot be decoded or mapped becomes '?'.
 */
#include "platform/text.h"

#include <array>

std::string UpperAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

std::string LowerAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

std::string TrimSpaces(std::string_view text) {
  std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  std::size_t last = text.find_last_not_of(' ');
  // For "  ab " first is 2 and last is 3, giving substr(2, 2) = "ab"; last cannot be npos here
  // because a non-space was already found.
  return std::string(text.substr(first, last - first + 1));
}

std::string CutTo(std::string_view text, std::size_t width) {
  // substr clamps the count, so a width past the end returns the whole text and width 0 returns
  // empty.
  return std::string(text.substr(0, width));
}

namespace {

// 0x80-0x9F as Windows-1252 has them; the five holes keep their C1 code point.
constexpr std::array<char32_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Picks 1 to 4 bytes by the code point's range; for 0xE9 it writes 0xC0|(0xE9>>6) = 0xC3, then
// 0x80|(0xE9&0x3F) = 0xA9.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

char32_t Cp1252ToUnicode(unsigned char byte) {
  // Outside 0x80-0x9F the CP1252 byte equals its code point, so only that range needs the table.
  if (byte >= 0x80 && byte <= 0x9F) return kHigh[byte - 0x80];
  return byte;
}

unsigned char UnicodeToCp1252(char32_t codePoint) {
  if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF))
    return static_cast<unsigned char>(codePoint);
  // A linear search over the 32 table entries; a C1 code point that is not a hole, such as 0x80,
  // is not in the table and gives '?'.
  for (std::size_t i = 0; i < kHigh.size(); ++i)
    if (kHigh[i] == codePoint) return static_cast<unsigned char>(0x80 + i);
  return '?';
}

std::string Cp1252ToUtf8(std::string_view text) {
  std::string out;
  // Bytes of 0x80 and above take two or three UTF-8 bytes, so a quarter extra is only a first
  // guess; the string grows if needed.
  out.reserve(text.size() + text.size() / 4);
  for (char c : text) AppendUtf8(out, Cp1252ToUnicode(static_cast<unsigned char>(c)));
  return out;
}

std::string Utf8ToCp1252(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
      out += static_cast<char>(lead);
      ++i;
      continue;
    }
    int length = 0;
    char32_t cp = 0;
    unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
    // Leads 0xC0, 0xC1 and 0xF5-0xFF are never accepted, since they could only start overlong
    // forms or code points above U+10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2; cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3; cp = lead & 0x0F;
      if (lead == 0xE0) low = 0xA0;        // no overlong forms
      if (lead == 0xED) high = 0x9F;       // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4; cp = lead & 0x07;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;       // nothing above U+10FFFF
    } else {
      out += '?';
      ++i;
      continue;
    }
    // A broken sequence gives one '?' for its valid beginning; the byte that broke it
    // starts over.
    std::size_t j = i + 1;
    bool ok = true;
    for (int k = 1; k < length; ++k, ++j) {
      // Past the end b is set to 0, and the j >= n test below marks the sequence broken.
      const unsigned char b = j < n ? static_cast<unsigned char>(text[j]) : 0;
      const unsigned char lo = k == 1 ? low : 0x80;
      const unsigned char hi = k == 1 ? high : 0xBF;
      if (j >= n || b < lo || b > hi) { ok = false; break; }
      cp = (cp << 6) | (b & 0x3F);
    }
    // A well-formed character that CP1252 lacks also becomes '?'; C3 A9 decodes to U+00E9 and is
    // stored as byte 0xE9.
    out += ok ? static_cast<char>(UnicodeToCp1252(cp)) : '?';
    // On a break j stops at the offending byte, which is read again as a lead: "\xC3A" gives "?A".
    i = j;
  }
  return out;
}
