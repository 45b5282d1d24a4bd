#pragma once
// What the cached-dataset engine reads from a SELECT text: the columns of its ORDER BY
// (the dataset's key order for find-key and find-nearest) and the table after FROM
// (the table changes are written back to when the provider names none).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct OrderColumn {
  std::string name;         // upper-cased, qualifier removed ("p.Data" -> "DATA")
  int position = 0;         // "ORDER BY 2": the 1-based column position, else 0
  bool descending = false;
};

// The columns after the last ORDER BY outside quotes and parentheses; empty when none.
std::vector<OrderColumn> OrderByColumns(std::string_view sql);
// The text of a plain SELECT (no FIRST, SKIP or UNION) before its last ORDER BY, when that
// clause ends the text and orders by plain columns only: unqualified names or positions,
// each at most ASC or DESC (no COLLATE, no NULLS FIRST/LAST, no expression, nothing after
// it such as ROWS or FOR UPDATE); else none. Those rows are the same rows in another order.
std::optional<std::string> WithoutFinalOrderBy(std::string_view sql);
// The first table after the first FROM outside quotes and parentheses, upper-cased
// unless it was written between double quotes; empty when none.
std::string FromTable(std::string_view sql);
