/*
 * Reads and writes one field of the CachedDataSet's current record, converting the stored Value to
 * and from integers, floats, dates, decimals and text. Every read goes through value(), which
 * throws when the index is negative and otherwise asks the dataset for the current value. Every
 * write goes through parse (for text) or convert (for a Value), which shape it to the definition's
 * type, width and scale before setCurrentValue stores it. displayText applies displayFormat
 * through a date formatter and a number formatter. A failure to parse or convert throws DbError.
 */
#include "db/field.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "db/cached_dataset.h"
#include "db/db_error.h"
#include "db/typed_text.h"
#include "platform/dates.h"
#include "platform/numbers.h"
#include "platform/text.h"

namespace {

// Gives the last two decimal digits of n with a leading zero: 7 gives "07", and 2024 gives "24".
std::string TwoDigits(int n) { return std::string(1, char('0' + n / 10 % 10)) + char('0' + n % 10); }

// Date formats: d dd m mm yy yyyy h hh n nn s ss, text between quotes literal, anything
// else copied.
std::string FormatDateTime(const std::string& format, DateTime when) {
  const CivilDate date = CivilFromDays(when.days);
  // Ten thousand ticks make a second: 452960000 ticks give 45296 s, which is 12:34:56.
  const unsigned seconds = when.ticks / 10000;
  const int hour = int(seconds / 3600), minute = int(seconds / 60 % 60), second = int(seconds % 60);
  std::string out;
  std::size_t i = 0;
  // Counts the letters equal to c, in either case, that start at i, so "dd" takes two characters
  // and "ddd" three.
  auto run = [&](char c) {
    std::size_t n = 0;
    while (i + n < format.size() && std::tolower(static_cast<unsigned char>(format[i + n])) == c) ++n;
    return n;
  };
  while (i < format.size()) {
    const char c = char(std::tolower(static_cast<unsigned char>(format[i])));
    // Text between matching quotes is copied as it stands and the closing quote is skipped. An
    // unclosed quote copies to the end.
    if (format[i] == '\'' || format[i] == '"') {
      const char quote = format[i++];
      while (i < format.size() && format[i] != quote) out += format[i++];
      ++i;
      continue;
    }
    std::size_t n = 0;
    switch (c) {
      // Two or more letters pad to two digits, and one letter gives the plain number: day 5 gives
      // "5" with "d" and "05" with "dd" or "ddd".
      case 'd': n = run('d'); out += n >= 2 ? TwoDigits(date.day) : std::to_string(date.day); break;
      case 'm': n = run('m'); out += n >= 2 ? TwoDigits(date.month) : std::to_string(date.month); break;
      // For years, four or more y's give the whole year and fewer give the last two digits, so
      // 2024 with "yy" gives "24".
      case 'y': n = run('y'); out += n >= 4 ? std::to_string(date.year) : TwoDigits(date.year % 100); break;
      case 'h': n = run('h'); out += n >= 2 ? TwoDigits(hour) : std::to_string(hour); break;
      case 'n': n = run('n'); out += n >= 2 ? TwoDigits(minute) : std::to_string(minute); break;
      case 's': n = run('s'); out += n >= 2 ? TwoDigits(second) : std::to_string(second); break;
      // Any other character is copied once.
      default: out += format[i]; n = 1; break;
    }
    i += n;
  }
  return out;
}

// Number formats: '0' a digit always shown, '#' a digit shown when needed, '.' the decimal
// point (shown as a comma), ',' anywhere before it asks for thousands groups ('.').
std::string FormatNumber(const std::string& format, const Value& value) {
  // The format splits at its first '.'. The '0's before it set the minimum number of whole digits.
  // After it, the '0's set the minimum and the '0's plus '#'s the maximum number of fraction
  // digits. For "#,##0.00#" this gives minWhole 1, minFraction 2, maxFraction 3, with groups.
  const std::size_t point = format.find('.');
  const std::string before = format.substr(0, point);
  const std::string after = point == std::string::npos ? std::string() : format.substr(point + 1);
  int minWhole = 0, minFraction = 0, maxFraction = 0;
  for (char c : before)
    if (c == '0') ++minWhole;
  for (char c : after) {
    if (c == '0') { ++minFraction; ++maxFraction; }
    else if (c == '#') ++maxFraction;
  }
  const bool groups = before.find(',') != std::string::npos;

  // The value becomes an integer count of units of 10^-maxFraction.
  int64_t units = 0;
  if (value.kind == Value::Scaled) {
    units = Rescale(value.number, value.scale, -maxFraction);
  } else {
    const double d = value.toDouble();
    // Magnitudes too large for that count, and NaN or infinities (which fail the < test), skip the
    // format and use FormatNumberBr.
    if (!(std::fabs(d) < 9e17 / double(PowerOfTen(maxFraction)))) return FormatNumberBr(d);
    units = ScaledFromDouble(d, -maxFraction);
  }
  const bool negative = units < 0;
  // Negating in uint64_t keeps the smallest int64_t from overflowing.
  const uint64_t magnitude = negative ? uint64_t(0) - uint64_t(units) : uint64_t(units);
  std::string digits = std::to_string(magnitude);
  // Left-pads with zeros so that at least one whole digit stands before the fraction: 5 units with
  // maxFraction 3 become "0005", which splits into whole "0" and fraction "005".
  if (int(digits.size()) <= maxFraction) digits.insert(0, std::size_t(maxFraction - int(digits.size()) + 1), '0');
  std::string whole = digits.substr(0, digits.size() - std::size_t(maxFraction));
  std::string fraction = digits.substr(digits.size() - std::size_t(maxFraction));
  while (int(fraction.size()) > minFraction && fraction.back() == '0') fraction.pop_back();
  // When the format has no '0' before the point, a lone "0" whole is dropped while a fraction
  // remains: 0.5 with ".#" gives ",5". If both parts end up empty, the text becomes "0".
  if (whole == "0" && minWhole == 0 && !fraction.empty()) whole.clear();
  while (int(whole.size()) < minWhole) whole.insert(0, 1, '0');
  // A '.' is inserted every three digits from the right: "1234567" becomes "1.234.567".
  if (groups)
    for (int at = int(whole.size()) - 3; at > 0; at -= 3) whole.insert(std::size_t(at), 1, '.');
  std::string text = whole;
  if (!fraction.empty()) text += "," + fraction;
  if (text.empty()) text = "0";
  if (negative && magnitude != 0) text.insert(0, 1, '-');
  return text;
}

// Type names for convert's refusal message; Scaled and Double share one name, as do Date and
// Timestamp.
const char* TypeName(FieldType type) {
  switch (type) {
    case FieldType::String: return "texto";
    case FieldType::Integer: return "inteiro";
    case FieldType::Scaled:
    case FieldType::Double: return "num\xE9rico";
    case FieldType::Date:
    case FieldType::Timestamp: return "data";
    case FieldType::Blob: return "blob";
  }
  return "?";
}

}  // namespace

// --- reading ---

const Value& Field::value() const {
  // A negative index means the field was not found, so reading throws instead of asking the
  // dataset.
  if (index_ < 0) throw DbError("Field '" + def_.name + "' not found");
  return dataSet_->currentValue(index_);
}

bool Field::isNull() const { return value().isNull(); }

std::string Field::asText() const { return textOf(value()); }

std::string Field::displayText() const { return displayTextOf(value()); }

int64_t Field::asInteger() const {
  const Value& v = value();
  // Null reads as 0, Scaled rescales to scale 0, and Double rounds with llround. Dates give their
  // day count. Text must parse as a whole number or it throws.
  switch (v.kind) {
    case Value::Null: return 0;
    case Value::Scaled: return Rescale(v.number, v.scale, 0);
    case Value::Double: return std::llround(v.real);
    case Value::Date:
    case Value::Timestamp: return v.when.days;
    case Value::Text:
    case Value::Blob: {
      const std::optional<long long> n = ParseWholeNumber(v.bytes);
      if (!n) throw DbError("'" + v.bytes + "' n\xE3o \xE9 um n\xFAmero inteiro v\xE1lido.");
      return *n;
    }
  }
  return 0;
}

double Field::asFloat() const {
  const Value& v = value();
  if (v.kind == Value::Text || v.kind == Value::Blob) {
    // Blank text reads as 0.0 instead of failing to parse.
    if (TrimSpaces(v.bytes).empty()) return 0.0;
    const std::optional<double> d = ParseDecimalBr(v.bytes);
    if (!d) throw DbError("'" + v.bytes + "' n\xE3o \xE9 um n\xFAmero v\xE1lido.");
    return *d;
  }
  return v.toDouble();
}

DateTime Field::asDateTime() const {
  const Value& v = value();
  switch (v.kind) {
    case Value::Null: return {};
    case Value::Date:
    case Value::Timestamp: return v.when;
    case Value::Text: {
      // Text accepted by BlankDateText reads as an empty DateTime, the same as Null.
      if (BlankDateText(v.bytes)) return {};
      const std::optional<DateTime> when = ParseDateTimeBr(v.bytes);
      if (!when) throw DbError("'" + v.bytes + "' n\xE3o \xE9 uma data v\xE1lida.");
      return *when;
    }
    // Only Text is parsed; Blob and number kinds are refused.
    default: throw DbError("Field '" + def_.name + "' cannot be read as a date");
  }
}

Value Field::asDecimal() const {
  const Value& v = value();
  switch (v.kind) {
    case Value::Null: return Value();
    case Value::Scaled: return v;
    // Doubles and texts become Scaled values with eight decimal places.
    case Value::Double: return Value::MakeScaled(ScaledFromDouble(v.real, -8), -8);
    case Value::Text: {
      const std::optional<int64_t> units = ParseExactDecimal(v.bytes, 8);
      if (!units) throw DbError("'" + v.bytes + "' n\xE3o \xE9 um n\xFAmero v\xE1lido.");
      return Value::MakeScaled(*units, -8);
    }
    default: throw DbError("Field '" + def_.name + "' cannot be read as a number");
  }
}

// --- writing ---

void Field::setText(std::string_view text) {
  if (index_ < 0) throw DbError("Field '" + def_.name + "' not found");
  // Text goes through parse, so it is checked against the field's type, width and scale before the
  // dataset stores it.
  dataSet_->setCurrentValue(index_, parse(text));
}
void Field::setInteger(int64_t value) { setValue(Value::MakeInt(value)); }
void Field::setFloat(double value) { setValue(Value::MakeDouble(value)); }
void Field::setDateTime(DateTime value) { setValue(Value::MakeTimestamp(value)); }
// Here scale counts decimal places and is negated for the Value: setDecimal(1234, 2) stores 12.34.
void Field::setDecimal(int64_t units, int scale) { setValue(Value::MakeScaled(units, -scale)); }
void Field::setDecimal(const Value& scaled) { setValue(scaled); }
void Field::setNull() { setValue(Value()); }
void Field::setValue(const Value& value) {
  if (index_ < 0) throw DbError("Field '" + def_.name + "' not found");
  // Values that are not text go through convert, which turns them into the field's type or refuses
  // them.
  dataSet_->setCurrentValue(index_, convert(value));
}

// --- conversions ---

std::string Field::textOf(const Value& v) const {
  switch (v.kind) {
    case Value::Null: return {};
    case Value::Text:
    case Value::Blob: return v.bytes;
    // Scaled values print exactly, with -scale decimal places.
    case Value::Scaled: return ExactDecimalText(v.number, -v.scale);
    case Value::Double: return FormatNumberBr(v.real);
    case Value::Date: return FormatDateBr(v.when.days);
    case Value::Timestamp:
      // A timestamp with zero ticks prints as the date alone.
      return v.when.ticks == 0 ? FormatDateBr(v.when.days) : FormatDateBr(v.when.days) + " " + FormatTimeBr(v.when.ticks);
  }
  return {};
}

std::string Field::displayTextOf(const Value& v) const {
  // Without a displayFormat, and always for Null, the display text is the same as textOf.
  if (displayFormat.empty() || v.isNull()) return textOf(v);
  switch (v.kind) {
    case Value::Date:
    case Value::Timestamp: return FormatDateTime(displayFormat, v.when);
    case Value::Scaled:
    case Value::Double: return FormatNumber(displayFormat, v);
    // Texts and blobs ignore displayFormat.
    default: return textOf(v);
  }
}

Value Field::parse(std::string_view text) const {
  switch (def_.type) {
    case FieldType::String:
      // An empty text clears the field, as the cached dataset always stored it.
      if (text.empty()) return Value();
      // A text is cut to the field's width when a width is set.
      return Value::MakeText(def_.width > 0 ? CutTo(text, def_.width) : std::string(text));
    case FieldType::Blob: return text.empty() ? Value() : Value::MakeBlob(std::string(text));
    case FieldType::Integer: {
      // For number fields, blank or all-space text stores Null. A String field turns only empty
      // text into Null.
      if (TrimSpaces(text).empty()) return Value();
      const std::optional<long long> n = ParseWholeNumber(text);
      if (!n) throw DbError("'" + std::string(text) + "' n\xE3o \xE9 um n\xFAmero inteiro v\xE1lido.");
      return Value::MakeInt(*n);
    }
    case FieldType::Scaled: {
      if (TrimSpaces(text).empty()) return Value();
      // The text becomes an integer count of 10^-scale units: with scale 2, twelve and a half
      // becomes 1250 units.
      const std::optional<int64_t> units = ParseExactDecimal(text, def_.scale);
      if (!units) throw DbError("'" + std::string(text) + "' n\xE3o \xE9 um n\xFAmero v\xE1lido.");
      return Value::MakeScaled(*units, -def_.scale);
    }
    case FieldType::Double: {
      if (TrimSpaces(text).empty()) return Value();
      const std::optional<double> d = ParseDecimalBr(text);
      if (!d) throw DbError("'" + std::string(text) + "' n\xE3o \xE9 um n\xFAmero v\xE1lido.");
      return Value::MakeDouble(*d);
    }
    case FieldType::Date:
    case FieldType::Timestamp: {
      if (BlankDateText(text)) return Value();
      const std::optional<DateTime> when = ParseDateTimeBr(text);
      if (!when) throw DbError("'" + std::string(text) + "' n\xE3o \xE9 uma data v\xE1lida.");
      // A Date field keeps only the day; a Timestamp field keeps the time as well.
      return def_.type == FieldType::Date ? Value::MakeDate(when->days) : Value::MakeTimestamp(*when);
    }
  }
  return Value();
}

Value Field::convert(const Value& v) const {
  // Null passes for every type. Text going into any field but a Blob is handled exactly as setText
  // handles it.
  if (v.isNull()) return Value();
  if (v.kind == Value::Text && def_.type != FieldType::Blob) return parse(v.bytes);
  auto refuse = [&]() -> Value {
    throw DbError(std::string("Valor de tipo incompat\xEDvel para o campo ") + TypeName(def_.type) + " '" + def_.name + "'");
  };
  switch (def_.type) {
    // A String field takes any kind through its text form, so numbers and dates are stored as
    // textOf prints them, cut to the width.
    case FieldType::String: return parse(textOf(v));
    case FieldType::Blob:
      if (v.kind == Value::Text || v.kind == Value::Blob) return Value::MakeBlob(v.bytes);
      return refuse();
    case FieldType::Integer:
      // A Scaled value rescales to scale 0; a Double must be finite and is rounded with llround.
      if (v.kind == Value::Scaled) return Value::MakeInt(Rescale(v.number, v.scale, 0));
      if (v.kind == Value::Double) {
        if (!std::isfinite(v.real)) return refuse();
        return Value::MakeInt(std::llround(v.real));
      }
      return refuse();
    case FieldType::Scaled:
      // A Scaled value is rescaled to the field's own scale; a Double must be finite.
      if (v.kind == Value::Scaled) return Value::MakeScaled(Rescale(v.number, v.scale, -def_.scale), -def_.scale);
      if (v.kind == Value::Double) {
        if (!std::isfinite(v.real)) return refuse();
        return Value::MakeScaled(ScaledFromDouble(v.real, -def_.scale), -def_.scale);
      }
      return refuse();
    case FieldType::Double:
      if (v.kind == Value::Scaled || v.kind == Value::Double) return Value::MakeDouble(v.toDouble());
      return refuse();
    case FieldType::Date:
      // A Timestamp stored into a Date field loses its time, while a Timestamp field keeps the
      // value's ticks.
      if (v.kind == Value::Date || v.kind == Value::Timestamp) return Value::MakeDate(v.when.days);
      return refuse();
    case FieldType::Timestamp:
      if (v.kind == Value::Date || v.kind == Value::Timestamp) return Value::MakeTimestamp(v.when);
      return refuse();
  }
  // Reached only for a type that matches no case of the switch.
  return refuse();
}
