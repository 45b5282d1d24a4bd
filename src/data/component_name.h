#pragma once
// The capitalisation the component register spells names with, given to a typed name
// before it is looked up: the first letter upper case, the rest lower case, and the letter
// after "vitamina " upper case too ("vitamina c" is "Vitamina C"). Only a-z and A-Z change;
// accented letters stay as typed. The result is as long as the text.
#include <string>
#include <string_view>

std::string NormalizeComponentName(std::string_view text);
