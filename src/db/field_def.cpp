/*
 * Builds field definitions in two ways: by hand through the FieldDef factories, or from a
 * delivered column through FieldDefFromColumn. Each factory starts from Of and then adds a width
 * or a precision and scale. FieldDefFromColumn maps the column's type and nullability.
 */
#include "db/field_def.h"

namespace {

// Sets only what every factory shares. Width, precision and scale keep their defaults of zero.
FieldDef Of(std::string name, FieldType type, bool key = false, bool required = false) {
  FieldDef d;
  d.name = std::move(name);
  d.type = type;
  d.key = key;
  d.required = required;
  return d;
}

}  // namespace

FieldDef FieldDef::Text(std::string name, unsigned width, bool key, bool required) {
  FieldDef d = Of(std::move(name), FieldType::String, key, required);
  d.width = width;
  return d;
}

FieldDef FieldDef::Int(std::string name, bool key, bool required) {
  return Of(std::move(name), FieldType::Integer, key, required);
}

FieldDef FieldDef::Numeric(std::string name, int precision, int scale, bool key, bool required) {
  FieldDef d = Of(std::move(name), FieldType::Scaled, key, required);
  d.precision = precision;
  d.scale = scale;
  return d;
}

// These four factories take no key or required argument, so Of leaves both false.
FieldDef FieldDef::Float(std::string name) { return Of(std::move(name), FieldType::Double); }
FieldDef FieldDef::Date(std::string name) { return Of(std::move(name), FieldType::Date); }
FieldDef FieldDef::Timestamp(std::string name) { return Of(std::move(name), FieldType::Timestamp); }
FieldDef FieldDef::Blob(std::string name) { return Of(std::move(name), FieldType::Blob); }

FieldDef FieldDefFromColumn(const Column& column) {
  FieldDef d;
  d.name = column.name;
  // The required mark mirrors NOT NULL. The key mark stays false here.
  d.required = !column.nullable;
  switch (column.type) {
    case Column::Text: d.type = FieldType::String; d.width = column.width; break;
    case Column::Integer:
      // An integer column with a negative scale holds an exact decimal. For example, scale -2
      // becomes a Scaled field with 2 digits after the point and a precision of 18.
      if (column.scale < 0) {
        d.type = FieldType::Scaled;
        d.scale = -column.scale;
        d.precision = 18;
      } else {
        d.type = FieldType::Integer;
      }
      break;
    case Column::Double: d.type = FieldType::Double; break;
    case Column::Date: d.type = FieldType::Date; break;
    case Column::Timestamp: d.type = FieldType::Timestamp; break;
    case Column::Blob: d.type = FieldType::Blob; break;
  }
  return d;
}
