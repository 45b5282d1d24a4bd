#pragma once
// A SELECT as a value: the table, the select list, the condition with the values of its
// '?' markers, and the order. It is rendered into its text once; the order stays data, so
// no read has to find it again in the text.
#include <memory>
#include <string>
#include <vector>
#include "db/sql_order.h"
#include "db/value.h"

struct Select {
  std::string table;
  std::string columns;             // the select list as written: "CODIGO, COMPONENTE"
  std::string where;               // the condition without WHERE; empty: every row
  std::vector<Value> params;       // the values of the '?' markers of `where`, in order
  std::vector<OrderColumn> orderBy;  // names (upper case) or 1-based positions

  // "select <columns> from <table>[ where <where>][ ORDER BY <a>[ DESC], ...]"
  std::string text() const;
};

// What a read runs, fixed when the text is set: the text and its parameter values, the
// order of the rows, the text without that order when the reader may put the rows in order
// itself, and the table written back to. A value shared between the dataset and a reader
// on another thread: it never changes once made.
struct Query {
  std::string text;
  std::vector<Value> params;
  std::vector<OrderColumn> orderBy;  // the key order of the rows
  // The same rows in no given order; empty when only the engine can order them (no ORDER
  // BY, FIRST or SKIP, an expression or a collation in the order, a UNION...).
  std::string unsortedText;
  std::string table;  // the first table after FROM (upper case unless quoted)

  static std::shared_ptr<const Query> FromSelect(const Select& select);
  // A text written out whole: its order, unsorted form and table are read from it here,
  // once.
  static std::shared_ptr<const Query> FromText(std::string text, std::vector<Value> params = {});
  // The same query with other parameter values.
  std::shared_ptr<const Query> withParams(std::vector<Value> params) const;
};
