/*
 * Packs row values into a compact byte form and reads them back in place. Pack writes each value
 * as a tag byte, which carries the kind plus a short length or a number width, followed by its
 * bytes. ReadPacked reverses this and returns a ValueView whose texts point into the row;
 * PackedField and UnpackRow walk a row value by value with it. RowStore hands out room from large
 * blocks: addRow reserves the worst case for the whole row, packs it, then gives the unused tail
 * back to the block.
 */
#include "db/packed_row.h"

#include <algorithm>
#include <cstring>

namespace {

// Tag byte: the kind in the low 3 bits; above them a text's length (31: a 4-byte length
// follows) or the bytes of a scaled number (1-8, sign-extended, after a scale byte).
constexpr unsigned kKindBits = 3;
constexpr unsigned kKindMask = 7;
// The 5 bits above the kind hold lengths up to 30. A text of 31 bytes or more stores this marker
// there and puts a 4-byte length after the tag.
constexpr unsigned kLongText = 31;
// Blocks have this size unless a single row needs more.
constexpr std::size_t kBlockSize = 256 * 1024;

template <typename T>
T Load(const uint8_t* p) {
  T value;
  std::memcpy(&value, p, sizeof value);
  return value;
}

// The fewest little-endian bytes that give the number back by sign extension.
unsigned NumberWidth(int64_t number) {
  unsigned width = 1;
  while (width < 8) {
    // Keeps the low `width` bytes and sign-extends them. For example, 200 fails at width 1 (0xC8
    // reads back as -56) and fits at width 2, while -1 fits in 1.
    const int64_t low = int64_t(uint64_t(number) << (64 - 8 * width)) >> (64 - 8 * width);
    if (low == number) break;
    ++width;
  }
  return width;
}

std::size_t MaxPackedSize(const ValueView& v) {
  // Worst cases: a text takes a tag, a 4-byte length and its bytes. Any other value fits in 10
  // bytes (tag, scale byte and 8 number bytes), which covers a double or timestamp (9 each).
  return v.kind == Value::Text || v.kind == Value::Blob ? 5 + v.bytes.size() : 10;
}

// Lets addRow take a vector of either Values or ValueViews: a view passes through and a Value is
// wrapped.
const ValueView& ViewOf(const ValueView& v) { return v; }
ValueView ViewOf(const Value& v) { return ValueView(v); }

uint8_t* Pack(const ValueView& v, uint8_t* out) {
  switch (v.kind) {
    case Value::Null: *out++ = Value::Null; break;
    case Value::Text:
    case Value::Blob: {
      const std::size_t n = v.bytes.size();
      if (n < kLongText) {
        *out++ = uint8_t(v.kind | (n << kKindBits));
      } else {
        *out++ = uint8_t(v.kind | (kLongText << kKindBits));
        // The length is written in host byte order, the same order in which Load reads it back.
        const uint32_t length = uint32_t(n);
        std::memcpy(out, &length, 4);
        out += 4;
      }
      // Skips memcpy for an empty text, since a default string_view's data pointer may be null.
      if (n) std::memcpy(out, v.bytes.data(), n);
      out += n;
      break;
    }
    case Value::Scaled: {
      // Stores only the bytes NumberWidth needs, low byte first, after the tag (with the width in
      // its high bits) and a signed scale byte.
      const unsigned width = NumberWidth(v.number);
      *out++ = uint8_t(Value::Scaled | (width << kKindBits));
      *out++ = uint8_t(v.scale);
      const uint64_t bits = uint64_t(v.number);
      for (unsigned i = 0; i < width; ++i) *out++ = uint8_t(bits >> (8 * i));
      break;
    }
    case Value::Double:
      *out++ = Value::Double;
      std::memcpy(out, &v.real, sizeof(double));
      out += sizeof(double);
      break;
    case Value::Date:
      *out++ = Value::Date;
      // A date keeps only its day count. ReadPacked gives it ticks 0.
      std::memcpy(out, &v.when.days, 4);
      out += 4;
      break;
    case Value::Timestamp:
      *out++ = Value::Timestamp;
      std::memcpy(out, &v.when.days, 4);
      std::memcpy(out + 4, &v.when.ticks, 4);
      out += 8;
      break;
  }
  return out;
}

}  // namespace

ValueView::ValueView(const Value& value) : kind(value.kind), scale(value.scale) {
  switch (value.kind) {
    case Value::Text:
    case Value::Blob: bytes = value.bytes; break;
    case Value::Scaled: number = value.number; break;
    case Value::Double: real = value.real; break;
    case Value::Date:
    case Value::Timestamp: when = value.when; break;
    case Value::Null: break;
  }
}

double ValueView::toDouble() const {
  switch (kind) {
    case Value::Scaled: return scale == 0 ? double(number) : double(static_cast<long double>(number) / PowerOfTen(-scale));
    case Value::Double: return real;
    case Value::Date: return when.days;
    // A day has 864000000 ticks, so a timestamp reads as days plus the fraction of the day; for
    // example, ticks 432000000 add 0.5.
    case Value::Timestamp: return when.days + when.ticks / 864000000.0;
    default: return 0.0;
  }
}

int CompareViews(const ValueView& a, const ValueView& b) {
  // Null sorts before everything else and is equal only to another null.
  if (a.isNull() || b.isNull()) return a.isNull() == b.isNull() ? 0 : (a.isNull() ? -1 : 1);
  const bool aText = a.kind == Value::Text || a.kind == Value::Blob, bText = b.kind == Value::Text || b.kind == Value::Blob;
  if (aText && bText) {
    const std::size_t n = std::min(a.bytes.size(), b.bytes.size());
    const int c = n ? std::memcmp(a.bytes.data(), b.bytes.data(), n) : 0;  // memcmp compares unsigned bytes
    if (c != 0) return c < 0 ? -1 : 1;
    return a.bytes.size() == b.bytes.size() ? 0 : (a.bytes.size() < b.bytes.size() ? -1 : 1);
  }
  if (a.kind == Value::Scaled && b.kind == Value::Scaled) {
    const int scale = std::min(a.scale, b.scale);
    const __int128 x = static_cast<__int128>(a.number) * PowerOfTen(a.scale - scale);
    const __int128 y = static_cast<__int128>(b.number) * PowerOfTen(b.scale - scale);
    return x == y ? 0 : (x < y ? -1 : 1);
  }
  const bool aWhen = a.kind == Value::Date || a.kind == Value::Timestamp;
  const bool bWhen = b.kind == Value::Date || b.kind == Value::Timestamp;
  // Dates and timestamps compare by their DateTime values.
  if (aWhen && bWhen) return a.when == b.when ? 0 : (a.when < b.when ? -1 : 1);
  // Any other mix, such as Scaled against Double, is compared as doubles. Text reads as 0.0 here.
  const double x = a.toDouble(), y = b.toDouble();
  return x == y ? 0 : (x < y ? -1 : 1);
}

bool SameValue(const ValueView& a, const ValueView& b) {
  // Values of different kinds never match, even a Date and a Timestamp with the same DateTime.
  if (a.kind != b.kind) return false;
  switch (a.kind) {
    case Value::Null: return true;
    case Value::Text:
    case Value::Blob: return a.bytes == b.bytes;
    case Value::Scaled: return CompareViews(a, b) == 0;
    // Doubles use ==, so a NaN never matches itself.
    case Value::Double: return a.real == b.real;
    case Value::Date:
    case Value::Timestamp: return a.when == b.when;
  }
  return false;
}

ValueView ReadPacked(const uint8_t* p, const uint8_t** next) {
  ValueView v;
  const unsigned tag = *p++;
  v.kind = Value::Kind(tag & kKindMask);
  switch (v.kind) {
    case Value::Null: break;
    case Value::Text:
    case Value::Blob: {
      std::size_t n = tag >> kKindBits;
      if (n == kLongText) {
        n = Load<uint32_t>(p);
        p += 4;
      }
      v.bytes = std::string_view(reinterpret_cast<const char*>(p), n);
      p += n;
      break;
    }
    case Value::Scaled: {
      const unsigned width = tag >> kKindBits;
      v.scale = int8_t(*p++);
      uint64_t bits = 0;
      for (unsigned i = 0; i < width; ++i) bits |= uint64_t(p[i]) << (8 * i);
      p += width;
      // Sign-extends the stored low bytes back to 64 bits, undoing what NumberWidth trimmed.
      v.number = int64_t(bits << (64 - 8 * width)) >> (64 - 8 * width);
      break;
    }
    case Value::Double:
      v.real = Load<double>(p);
      p += sizeof(double);
      break;
    case Value::Date:
      v.when = DateTime{Load<int32_t>(p), 0};
      p += 4;
      break;
    case Value::Timestamp:
      v.when = DateTime{Load<int32_t>(p), Load<uint32_t>(p + 4)};
      p += 8;
      break;
  }
  if (next) *next = p;
  return v;
}

const uint8_t* PackedField(const uint8_t* row, int index) {
  // Each value must be read to find where the next one starts, so reaching field n costs n reads.
  for (int i = 0; i < index; ++i) ReadPacked(row, &row);
  return row;
}

void UnpackRow(const uint8_t* row, std::size_t count, std::vector<Value>& values) {
  values.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    const ValueView view = ReadPacked(row, &row);
    Value& v = values[i];
    v.kind = view.kind;
    v.scale = view.scale;
    v.number = view.number;
    if (view.kind == Value::Double) v.real = view.real;
    else if (view.kind == Value::Date || view.kind == Value::Timestamp) v.when = view.when;
    // Copies the bytes out of the row, so the Values stay valid after the store is cleared.
    if (view.kind == Value::Text || view.kind == Value::Blob) v.bytes.assign(view.bytes.data(), view.bytes.size());
    else v.bytes.clear();
  }
}

uint8_t* RowStore::reserve(std::size_t bytes) {
  // Moves past blocks too small for the request, including blocks kept from before clear(). The
  // unused tail of a skipped block stays unused until the next clear().
  while (block_ < blocks_.size() && used_ + bytes > blocks_[block_].size) {
    ++block_;
    used_ = 0;
  }
  if (block_ == blocks_.size()) {
    Block block;
    // A row larger than the block size gets a block of exactly its size.
    block.size = std::max(kBlockSize, bytes);
    // Leaves the bytes uninitialised; Pack writes every byte that a row keeps.
    block.data = std::make_unique_for_overwrite<uint8_t[]>(block.size);
    blocks_.push_back(std::move(block));
    used_ = 0;
  }
  uint8_t* at = blocks_[block_].data.get() + used_;
  used_ += bytes;
  return at;
}

template <typename Values>
const uint8_t* RowStore::addRow(const Values& values, const std::vector<int>* order) {
  // With order {2, 0}, only two values are packed: values[2] as field 0 and values[0] as field 1.
  const std::size_t count = order ? order->size() : values.size();
  // Room for the largest packing of each value; what is left over goes back to the block.
  std::size_t room = 0;
  for (std::size_t i = 0; i < count; ++i) room += MaxPackedSize(ViewOf(values[order ? std::size_t((*order)[i]) : i]));
  uint8_t* const row = reserve(room);
  uint8_t* out = row;
  for (std::size_t i = 0; i < count; ++i) out = Pack(ViewOf(values[order ? std::size_t((*order)[i]) : i]), out);
  // Gives back the unused part of the reservation. For example, reserving 30 bytes and packing 12
  // returns 18, so the next row starts right after this one.
  used_ -= room - std::size_t(out - row);
  return row;
}

const uint8_t* RowStore::add(const std::vector<Value>& values, const std::vector<int>* order) {
  return addRow(values, order);
}

const uint8_t* RowStore::add(const std::vector<ValueView>& values, const std::vector<int>* order) {
  return addRow(values, order);
}

void RowStore::clear() {
  // Keeps the blocks: the next add writes from the first block again, over rows whose pointers are
  // then stale.
  block_ = 0;
  used_ = 0;
}

std::size_t RowStore::capacity() const {
  std::size_t total = 0;
  for (const Block& block : blocks_) total += block.size;
  return total;
}
