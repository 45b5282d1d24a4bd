#pragma once
// The order the database engine gives rows of an ORDER BY on plain columns, reproduced on
// packed rows: WIN1252 texts of the default collation by byte value with trailing blanks
// dropped and the shorter one padded with zero bytes, numbers by value, dates and timestamps by moment, NULL before any value when
// ascending and after every value when descending. Rows with equal keys come in any order.
#include <cstdint>
#include <string_view>
#include <vector>
#include "db/packed_row.h"
#include "db/value.h"

struct SortField {
  int field = 0;   // position of the value in the packed row
  int column = 0;  // position of the value in the row as fetched
  Value::Kind kind = Value::Text;  // what the column holds (Text, Scaled, Double, Date, Timestamp)
  bool descending = false;
  int words = 0;  // set by EngineOrder: the words of its key
};

// Texts as the engine sorts CHAR and VARCHAR values of a byte-order collation: trailing
// blanks dropped, then by byte value with the shorter one padded with zero bytes (so a
// text comes before every longer one that begins with it and has more than zero bytes).
int CompareIgnoringTrailingBlanks(std::string_view a, std::string_view b);

// Collects the sort keys of the rows as they are fetched (while they are at hand) and then
// puts the packed rows in order. Rows come from one cursor: a column holds one kind and
// one scale.
class EngineOrder {
 public:
  explicit EngineOrder(std::vector<SortField> fields = {});
  bool empty() const { return fields_.empty(); }
  // Room for the keys of about this many rows.
  void reserve(std::size_t rows);
  // The keys of the next row, from its values as fetched (read in place in the driver's
  // buffer).
  void add(const std::vector<ValueView>& fetched);
  // Orders `rows`, the packed rows in the order they were added.
  void sort(std::vector<const uint8_t*>& rows) const;
  // Whether rows in this order also stand in the order of a plain comparison of their
  // values (CompareViews, each key negated when descending): so when no text of a key
  // ends in a blank or a zero byte, the only texts the two orders tell apart.
  bool agreesWithPlainComparison() const { return !fields_.empty() && leading_ == fields_.size() && !paddedText_; }

 private:
  std::vector<SortField> fields_;
  std::size_t leading_ = 0;      // the fields whose keys are collected
  std::size_t words_ = 0;        // words of key per row
  std::vector<uint64_t> keys_;   // words_ per row
  std::vector<uint32_t> longs_;  // per row, bit k: text k is longer than its key part
  bool paddedText_ = false;      // a text of a key ended in a blank or a zero byte
};
