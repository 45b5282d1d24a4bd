/*
 * Lower-cases a typed name, then upper-cases its first letter and, after a leading vitamina, the
 * tenth character.
 */
#include "data/component_name.h"

#include "platform/text.h"

std::string NormalizeComponentName(std::string_view text) {
  std::string name = LowerAscii(text);
  if (name.empty()) return name;
  name.replace(0, 1, UpperAscii(name.substr(0, 1)));
  if (name.size() >= 10 && LowerAscii(name.substr(0, 8)) == "vitamina") name.replace(9, 1, UpperAscii(name.substr(9, 1)));
  return name;
}
