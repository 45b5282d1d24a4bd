#pragma once
// The definition of one field of a cached dataset: what a column of the SELECT delivers,
// plus the key and required marks the provider and the post check use.
#include <string>
#include <vector>
#include "db/connection.h"

enum class FieldType {
  String,     // CP1252 text of at most `width` bytes
  Integer,    // SMALLINT, INTEGER, BIGINT
  Scaled,     // NUMERIC/DECIMAL: exact, `scale` digits after the point
  Double,     // DOUBLE PRECISION, FLOAT
  Date,       // calendar date
  Timestamp,  // date and time
  Blob,       // raw bytes
};

struct FieldDef {
  std::string name;          // column name as the SELECT gives it (upper case for plain columns)
  FieldType type = FieldType::String;
  unsigned width = 0;        // String: bytes (0: no limit)
  int precision = 0;         // Scaled: total digits (informative)
  int scale = 0;             // Scaled: digits after the point (NUMERIC(15,8) -> 8)
  bool key = false;          // identifies the row when a change is written back
  bool required = false;     // post refuses the row while this field is null

  static FieldDef Text(std::string name, unsigned width, bool key = false, bool required = false);
  static FieldDef Int(std::string name, bool key = false, bool required = false);
  static FieldDef Numeric(std::string name, int precision, int scale, bool key = false, bool required = false);
  static FieldDef Float(std::string name);
  static FieldDef Date(std::string name);
  static FieldDef Timestamp(std::string name);
  static FieldDef Blob(std::string name);
};

// The definition a delivered column gives: the type, width and scale of the column,
// required when the column is NOT NULL, never key (the provider marks keys).
FieldDef FieldDefFromColumn(const Column& column);
