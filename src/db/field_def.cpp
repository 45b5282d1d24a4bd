#include "db/field_def.h"

FieldDef FieldDef::Text(std::string name, unsigned width, bool key, bool required) {
  FieldDef d;
  d.name = std::move(name);
  d.type = FieldType::String;
  d.width = width;
  d.key = key;
  d.required = required;
  return d;
}

FieldDef FieldDef::Int(std::string name, bool key, bool required) {
  FieldDef d;
  d.name = std::move(name);
  d.type = FieldType::Integer;
  d.key = key;
  d.required = required;
  return d;
}

FieldDef FieldDef::Numeric(std::string name, int precision, int scale, bool key, bool required) {
  FieldDef d;
  d.name = std::move(name);
  d.type = FieldType::Scaled;
  d.precision = precision;
  d.scale = scale;
  d.key = key;
  d.required = required;
  return d;
}

FieldDef FieldDef::Float(std::string name) {
  FieldDef d;
  d.name = std::move(name);
  d.type = FieldType::Double;
  return d;
}

FieldDef FieldDef::Date(std::string name) {
  FieldDef d;
  d.name = std::move(name);
  d.type = FieldType::Date;
  return d;
}

FieldDef FieldDef::Timestamp(std::string name) {
  FieldDef d;
  d.name = std::move(name);
  d.type = FieldType::Timestamp;
  return d;
}

FieldDef FieldDef::Blob(std::string name) {
  FieldDef d;
  d.name = std::move(name);
  d.type = FieldType::Blob;
  return d;
}

FieldDef FieldDefFromColumn(const Column& column) {
  FieldDef d;
  d.name = column.name;
  d.required = !column.nullable;
  switch (column.type) {
    case Column::Text: d.type = FieldType::String; d.width = column.width; break;
    case Column::Integer:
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
