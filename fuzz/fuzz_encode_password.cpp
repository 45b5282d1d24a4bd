// The password encoding of any bytes: twice as long, letters A to P only, and no two texts
// of one length share an encoding.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/password_encoding.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::string encoded = EncodePassword(text);
  if (encoded.size() != 2 * size) std::abort();
  for (char c : encoded)
    if (c < 'A' || c > 'P') std::abort();
  if (size > 0) {
    std::string other = text;
    other[size / 2] = char(other[size / 2] ^ 1);
    if (EncodePassword(other) == encoded) std::abort();
  }
  return 0;
}
