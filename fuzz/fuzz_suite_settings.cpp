// KESTRODA.INI as any bytes: the reader never fails, and what it keeps fits its widths.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/suite_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const SuiteSettings settings =
      ParseSuiteSettings(std::string_view(reinterpret_cast<const char*>(data), size));
  if (settings.serverAddress().size() > 60) std::abort();
  for (const auto& [label, value] : settings.others())
    if (label.size() != 48 || value.size() > 60) std::abort();
  return 0;
}
