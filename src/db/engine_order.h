#pragma once
// The order the database engine gives rows of an ORDER BY on plain columns, reproduced on
// packed rows: WIN1252 texts of the default collation by byte value with trailing blanks
// ignored, numbers by value, dates and timestamps by moment, NULL before any value when
// ascending and after every value when descending. Rows with equal keys come in any order.
#include <cstdint>
#include <string_view>
#include <vector>

struct SortField {
  int field = 0;  // position of the value in the packed row
  bool descending = false;
};

// Texts as the engine compares CHAR and VARCHAR values of a byte-order collation: the
// shorter one padded with blanks.
int CompareBlankPadded(std::string_view a, std::string_view b);

// Puts the rows (packed, all read from one cursor, so each column holds one kind and one
// scale) in the order of `fields`.
void SortAsEngine(std::vector<const uint8_t*>& rows, const std::vector<SortField>& fields);
