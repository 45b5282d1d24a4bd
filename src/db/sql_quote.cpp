/*
 * Returns the value between single quotes, doubling each single quote inside it.
 */
#include "db/sql_quote.h"

std::string SqlQuote(std::string_view value) {
  std::string quoted;
  quoted.reserve(value.size() + 2);
  quoted += '\'';
  for (char c : value) {
    if (c == '\'') quoted += '\'';
    quoted += c;
  }
  quoted += '\'';
  return quoted;
}
