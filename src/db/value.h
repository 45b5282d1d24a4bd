#pragma once
// One database value as the driver reads and binds it. Texts and blobs are raw CP1252
// bytes; scaled numerics are kept exact as an integer and a decimal scale.
#include <cstdint>
#include <string>
#include "platform/dates.h"

struct Value {
  enum Kind : uint8_t { Null, Text, Scaled, Double, Date, Timestamp, Blob };

  std::string bytes;          // Text, Blob
  union {
    int64_t number;           // Scaled: the value is number * 10^scale
    double real;              // Double
    DateTime when;            // Date (ticks 0), Timestamp
  };
  Kind kind = Null;
  int8_t scale = 0;           // Scaled only, 0 or negative

  Value() : number(0) {}
  static Value MakeNull() { return Value(); }
  static Value MakeText(std::string text) { Value v; v.kind = Text; v.bytes = std::move(text); return v; }
  static Value MakeInt(int64_t n) { Value v; v.kind = Scaled; v.number = n; return v; }
  static Value MakeScaled(int64_t n, int scale) { Value v; v.kind = Scaled; v.number = n; v.scale = int8_t(scale); return v; }
  static Value MakeDouble(double d) { Value v; v.kind = Double; v.real = d; return v; }
  static Value MakeDate(int32_t days) { Value v; v.kind = Date; v.when = DateTime{days, 0}; return v; }
  static Value MakeTimestamp(DateTime t) { Value v; v.kind = Timestamp; v.when = t; return v; }
  static Value MakeBlob(std::string data) { Value v; v.kind = Blob; v.bytes = std::move(data); return v; }

  bool isNull() const { return kind == Null; }
  // Scaled, Double: the number; Date/Timestamp: the day number plus the day's fraction
  // (no conversion of texts here; the dataset layer owns text conversions).
  double toDouble() const;
  // Exact equality of kind and content (scaled values compare by value across scales).
  friend bool operator==(const Value& a, const Value& b);
};

// The text of a Text value; empty for any other kind.
inline std::string TextOrEmpty(const Value& value) { return value.kind == Value::Text ? value.bytes : std::string(); }

// 10^n for 0 <= n <= 18.
int64_t PowerOfTen(int n);
// Rescales a scaled integer, rounding half away from zero when decimals are dropped.
int64_t Rescale(int64_t number, int fromScale, int toScale);
// The scaled integer nearest to `value` at `scale`, half away from zero.
int64_t ScaledFromDouble(double value, int scale);
