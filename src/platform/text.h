#pragma once
// Text of the suite: single-byte Windows-1252 in std::string everywhere in the core.
// Widths count bytes. Only a-z/A-Z change case; only spaces are trimmed.
#include <cstddef>
#include <string>
#include <string_view>

std::string UpperAscii(std::string_view text);
std::string LowerAscii(std::string_view text);
std::string TrimSpaces(std::string_view text);
// The first `width` bytes of the text: a value stored into a fixed width is cut, never refused.
std::string CutTo(std::string_view text, std::size_t width);

// The one CP1252 table: byte -> Unicode code point. The five bytes CP1252 leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the same code point (C1 control).
char32_t Cp1252ToUnicode(unsigned char byte);
// Code point -> CP1252 byte; '?' for a character that CP1252 lacks.
unsigned char UnicodeToCp1252(char32_t codePoint);
// UTF-8 <-> CP1252, for texts the core writes to the log or a terminal.
std::string Cp1252ToUtf8(std::string_view text);
std::string Utf8ToCp1252(std::string_view text);
