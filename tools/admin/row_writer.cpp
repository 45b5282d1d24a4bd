/*
 * Builds the INSERT text once from the table and column names, prepares it when constructed, then
 * runs it once for each row added and counts the rows.
 */
#include "row_writer.h"

#include "platform/text.h"

RowWriter::RowWriter(Connection& connection, Transaction& transaction, const std::string& table,
                     const std::vector<std::string>& columns)
    : statement_(connection, transaction, InsertSql(table, columns)) {}

// For table T and columns {a, b} this gives "insert into T (a, b) values (?, ?)". Names go in
// unquoted, exactly as given.
std::string RowWriter::InsertSql(const std::string& table, const std::vector<std::string>& columns) {
  std::string names, marks;
  for (const std::string& column : columns) {
    names += (names.empty() ? "" : ", ") + column;
    marks += marks.empty() ? "?" : ", ?";
  }
  return "insert into " + table + " (" + names + ") values (" + marks + ")";
}

void RowWriter::add(const std::vector<Value>& values) {
  statement_.execute(values);
  // Counted only after execute returns, so a row that throws is not counted.
  ++count_;
}

Value TextUtf8(std::string_view utf8) { return Value::MakeText(Utf8ToCp1252(utf8)); }

// Scale -3 means thousandths, so 12500 stands for 12.500.
Value Thousandths(long long value) { return Value::MakeScaled(value, -3); }
