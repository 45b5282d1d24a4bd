#pragma once
// The keyless encoder of user names and passwords. USUARIOS holds names and
// passwords only in this form, so the result must stay bit-for-bit the same.
#include <string>
#include <string_view>

// Every byte becomes two letters from "A" (0000) to "P" (1111): the bits of the text,
// rotated left by 3, read back in groups of 8 from the end. "abc" gives "BLBDAL";
// the empty text gives the empty text. Any length is encoded the same way.
std::string EncodePassword(std::string_view text);
