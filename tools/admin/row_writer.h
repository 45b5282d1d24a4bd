#pragma once
// One prepared INSERT with bound parameters, run once per row, inside the caller's
// transaction.
#include <string>
#include <string_view>
#include <vector>
#include "db/connection.h"

class RowWriter {
 public:
  RowWriter(Connection& connection, Transaction& transaction, const std::string& table,
            const std::vector<std::string>& columns);
  void add(const std::vector<Value>& values);
  long long count() const { return count_; }

 private:
  static std::string InsertSql(const std::string& table, const std::vector<std::string>& columns);
  Statement statement_;
  long long count_ = 0;
};

// Value makers for literals written in UTF-8 source: texts become CP1252 bytes.
Value TextUtf8(std::string_view utf8);
// An exact decimal given in thousandths (12.5 is 12500).
Value Thousandths(long long value);
