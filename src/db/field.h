#pragma once
// A field of a cached dataset: reads and writes one column of the current row.
// Field objects belong to their dataset and live as long as it does; a field keeps its
// identity (and its display settings) across close and open, so the data module may
// hold `Field&` handles such as PerdasDATA. A field that the last open did not deliver
// is detached and refuses every access.
#include <cstdint>
#include <string>
#include <string_view>
#include "db/field_def.h"
#include "db/value.h"

class CachedDataSet;

class Field {
 public:
  Field(const Field&) = delete;
  Field& operator=(const Field&) = delete;

  const std::string& fieldName() const { return def_.name; }
  const FieldDef& def() const { return def_; }
  FieldType type() const { return def_.type; }
  unsigned width() const { return def_.width; }
  int scale() const { return def_.scale; }
  bool isKey() const { return def_.key; }
  bool required() const { return def_.required; }
  // Position among the dataset's fields, -1 while detached.
  int index() const { return index_; }
  CachedDataSet& dataSet() const { return *dataSet_; }

  // How the field is shown ("dd/mm/yy" for a date, "0.000" or "#.###" for a number);
  // empty: as asText. Used by displayText and by the grids.
  std::string displayFormat;
  // Column title in grids; empty: the field name.
  std::string displayLabel;

  // Reading the current row (the edit buffer while editing or inserting). A closed or
  // empty dataset reads as null; a detached field raises DbError. The reference holds
  // until the dataset moves, changes or reloads.
  const Value& value() const;
  bool isNull() const;
  // Texts: dates dd/mm/yy (" hh:nn:ss" added when the time is not midnight), numbers with
  // a decimal comma and no thousands separator, scaled decimals exact without trailing
  // zeros; null reads as "".
  std::string asText() const;
  std::string displayText() const;
  // Null reads as 0; a text is converted (DbError when it is no number).
  int64_t asInteger() const;
  double asFloat() const;
  // Date (time 0) or timestamp; null reads as {0, 0}.
  DateTime asDateTime() const;
  // Exact scaled value (kind Scaled at the field's scale; Null when null).
  Value asDecimal() const;

  // Writing: only in Edit or Insert state (DbError "Dataset not in edit or insert mode").
  // setText parses by type: dd/mm/yy on dates (an empty text, or one of blanks, '_' and
  // '/' only, clears the field), decimal comma on numbers, and cuts a string to the width.
  // An invalid text raises DbError and leaves the field unchanged.
  void setText(std::string_view text);
  void setInteger(int64_t value);
  void setFloat(double value);                // scaled: rounded half away from zero
  void setDateTime(DateTime value);           // date fields drop the time
  void setDecimal(int64_t units, int scale);  // units * 10^-scale, rescaled half away from zero
  void setDecimal(const Value& scaled);
  void setNull();
  // Stores any value converted to the field's type (texts parsed as setText does).
  void setValue(const Value& value);

  // Conversions the dataset shares with grids and searches.
  std::string textOf(const Value& value) const;
  std::string displayTextOf(const Value& value) const;
  // The value a text or any other value gives in this field's type (DbError when invalid).
  Value convert(const Value& value) const;
  Value parse(std::string_view text) const;

 private:
  friend class CachedDataSet;
  Field(CachedDataSet* dataSet, FieldDef def) : dataSet_(dataSet), def_(std::move(def)) {}

  CachedDataSet* dataSet_;
  FieldDef def_;
  int index_ = -1;
};
