# Turns one file into a C++ source holding its bytes, so a program carries the file in
# itself. Run with: cmake -DINPUT=<file> -DOUTPUT=<file.cpp> -DFUNCTION=<name> -P embed_file.cmake
# The source defines `std::string_view FUNCTION()` returning the bytes exactly as they are.
if(NOT INPUT OR NOT OUTPUT OR NOT FUNCTION)
  message(FATAL_ERROR "embed_file.cmake needs INPUT, OUTPUT and FUNCTION")
endif()

file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" hex_length)
math(EXPR size "${hex_length} / 2")
# Two hex digits per byte become "0x..," with a line break every 16 bytes.
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "((0x[0-9a-f][0-9a-f],){16})" "\\1\n  " bytes "${bytes}")
get_filename_component(name "${INPUT}" NAME)

set(content "// Made at build time from ${name}; edit that file, not this one.
#include <string_view>

namespace {
// One byte more than the file, so an empty file still makes an array.
const unsigned char kBytes[${size} + 1] = {
  ${bytes}0x00};
}  // namespace

std::string_view ${FUNCTION}() { return {reinterpret_cast<const char*>(kBytes), ${size}}; }
")

file(WRITE "${OUTPUT}" "${content}")
