#pragma once
// Rows of a cache packed into large blocks: each row is its values one after the other,
// each a tag byte (the kind, and a short length or the width of a number) and its bytes.
// A list of many rows so costs little more than its values, with no allocation per value.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>
#include "db/value.h"

// A value read in place from a packed row (or from a Value): texts point into the row.
struct ValueView {
  Value::Kind kind = Value::Null;
  int8_t scale = 0;
  union {
    int64_t number = 0;
    double real;
    DateTime when;
  };
  std::string_view bytes;

  ValueView() {}
  explicit ValueView(const Value& value);
  bool isNull() const { return kind == Value::Null; }
  double toDouble() const;
};

// Key order of two values of the same field: NULL first, texts by CP1252 byte value (a
// shorter text before a longer one that begins with it), numbers by value, dates by moment.
int CompareViews(const ValueView& a, const ValueView& b);
// Exact equality as Value's operator== gives it.
bool SameValue(const ValueView& a, const ValueView& b);

// The encoded value of field `index` of a packed row.
const uint8_t* PackedField(const uint8_t* row, int index);
// Reads the value at `field`; `next` (when given) receives where the following one starts.
ValueView ReadPacked(const uint8_t* field, const uint8_t** next = nullptr);
// Unpacks the first `count` values of a row into `values` (their texts keep their storage).
void UnpackRow(const uint8_t* row, std::size_t count, std::vector<Value>& values);

// The blocks the rows of one cache are packed into. Rows stay where they are until
// clear(), which keeps the blocks for the next rows.
class RowStore {
 public:
  RowStore() = default;
  RowStore(RowStore&&) noexcept = default;
  RowStore& operator=(RowStore&&) noexcept = default;

  // Packs the values (`order`, when given, picks them: value order[i] goes to field i).
  const uint8_t* add(const std::vector<Value>& values, const std::vector<int>* order = nullptr);
  // The same from values read in place (a row as the driver fetched it).
  const uint8_t* add(const std::vector<ValueView>& values, const std::vector<int>* order = nullptr);
  void clear();
  // Bytes taken by the blocks.
  std::size_t capacity() const;

 private:
  struct Block {
    std::unique_ptr<uint8_t[]> data;
    std::size_t size = 0;
  };
  uint8_t* reserve(std::size_t bytes);
  template <typename Values>
  const uint8_t* addRow(const Values& values, const std::vector<int>* order);

  std::vector<Block> blocks_;
  std::size_t block_ = 0;  // the block being filled
  std::size_t used_ = 0;   // bytes used in it
};
