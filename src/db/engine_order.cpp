#include "db/engine_order.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "db/packed_row.h"

namespace {

// A key's leading part as two words that compare in the engine's order; NULL is {0, 0}.
// Texts keep their first 15 bytes (padded with blanks), so a longer text that ties on them
// is compared whole.
struct Prefix {
  uint64_t high = 0, low = 0;
  friend bool operator==(const Prefix&, const Prefix&) = default;
  friend bool operator<(const Prefix& a, const Prefix& b) { return a.high != b.high ? a.high < b.high : a.low < b.low; }
};

constexpr std::size_t kPrefixBytes = 15;
constexpr uint64_t kPresent = uint64_t(1) << 56;
constexpr uint64_t kSignBit = uint64_t(1) << 63;

Prefix PrefixOf(const ValueView& v, bool& longText) {
  Prefix p;
  longText = false;
  switch (v.kind) {
    case Value::Null: return p;
    case Value::Text:
    case Value::Blob: {
      unsigned char bytes[kPrefixBytes];
      std::memset(bytes, ' ', sizeof bytes);
      std::memcpy(bytes, v.bytes.data(), std::min(v.bytes.size(), kPrefixBytes));
      longText = v.bytes.size() > kPrefixBytes;
      p.high = kPresent;
      for (std::size_t i = 0; i < 7; ++i) p.high |= uint64_t(bytes[i]) << (8 * (6 - i));
      for (std::size_t i = 0; i < 8; ++i) p.low |= uint64_t(bytes[7 + i]) << (8 * (7 - i));
      return p;
    }
    case Value::Scaled: p.low = uint64_t(v.number) ^ kSignBit; break;
    case Value::Double: {
      const uint64_t bits = std::bit_cast<uint64_t>(v.real);
      p.low = bits & kSignBit ? ~bits : bits | kSignBit;
      break;
    }
    case Value::Date:
    case Value::Timestamp: p.low = (uint64_t(uint32_t(v.when.days) ^ 0x80000000u) << 32) | v.when.ticks; break;
  }
  p.high = kPresent;
  return p;
}

template <std::size_t K>
struct Record {
  Prefix key[K];
  uint32_t row = 0;
  uint32_t longTexts = 0;  // bit k: key k is a text longer than its prefix
};

template <std::size_t K>
void Sort(std::vector<const uint8_t*>& rows, const std::vector<SortField>& fields) {
  std::vector<Record<K>> records(rows.size());
  for (std::size_t r = 0; r < rows.size(); ++r) {
    Record<K>& record = records[r];
    record.row = uint32_t(r);
    for (std::size_t k = 0; k < K; ++k) {
      bool longText = false;
      Prefix p = PrefixOf(ReadPacked(PackedField(rows[r], fields[k].field)), longText);
      if (fields[k].descending) p = Prefix{~p.high, ~p.low};
      record.key[k] = p;
      if (longText) record.longTexts |= 1u << k;
    }
  }
  const auto less = [&](const Record<K>& a, const Record<K>& b) {
    for (std::size_t k = 0; k < K; ++k) {
      if (!(a.key[k] == b.key[k])) return a.key[k] < b.key[k];
      if ((a.longTexts | b.longTexts) & (1u << k)) {
        const std::string_view x = ReadPacked(PackedField(rows[a.row], fields[k].field)).bytes;
        const std::string_view y = ReadPacked(PackedField(rows[b.row], fields[k].field)).bytes;
        int c = CompareBlankPadded(x, y);
        if (fields[k].descending) c = -c;
        if (c != 0) return c < 0;
      }
    }
    return false;
  };
  std::sort(records.begin(), records.end(), less);
  std::vector<const uint8_t*> sorted(rows.size());
  for (std::size_t r = 0; r < records.size(); ++r) sorted[r] = rows[records[r].row];
  rows.swap(sorted);
}

}  // namespace

int CompareBlankPadded(std::string_view a, std::string_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  const int c = n ? std::memcmp(a.data(), b.data(), n) : 0;
  if (c != 0) return c < 0 ? -1 : 1;
  // The rest of the longer one against blanks.
  const std::string_view rest = a.size() > n ? a.substr(n) : b.substr(n);
  const int sign = a.size() > n ? 1 : -1;
  for (const char ch : rest)
    if (ch != ' ') return static_cast<unsigned char>(ch) < ' ' ? -sign : sign;
  return 0;
}

void SortAsEngine(std::vector<const uint8_t*>& rows, const std::vector<SortField>& fields) {
  if (rows.size() < 2 || fields.empty()) return;
  // The keys after the fourth only order rows equal in the first four: those are sorted
  // again on all of them.
  switch (std::min<std::size_t>(fields.size(), 4)) {
    case 1: Sort<1>(rows, fields); break;
    case 2: Sort<2>(rows, fields); break;
    case 3: Sort<3>(rows, fields); break;
    default: Sort<4>(rows, fields); break;
  }
  if (fields.size() <= 4) return;
  // Runs of rows equal in the first four keys, then ordered by the rest.
  const std::vector<SortField> rest(fields.begin() + 4, fields.end());
  std::size_t start = 0;
  auto equalLead = [&](const uint8_t* a, const uint8_t* b) {
    for (std::size_t k = 0; k < 4; ++k) {
      const ValueView x = ReadPacked(PackedField(a, fields[k].field));
      const ValueView y = ReadPacked(PackedField(b, fields[k].field));
      const bool text = x.kind == Value::Text || x.kind == Value::Blob;
      if (x.isNull() != y.isNull()) return false;
      if (!x.isNull() && (text ? CompareBlankPadded(x.bytes, y.bytes) != 0 : CompareViews(x, y) != 0)) return false;
    }
    return true;
  };
  for (std::size_t r = 1; r <= rows.size(); ++r) {
    if (r < rows.size() && equalLead(rows[start], rows[r])) continue;
    if (r - start > 1) {
      std::vector<const uint8_t*> run(rows.begin() + std::ptrdiff_t(start), rows.begin() + std::ptrdiff_t(r));
      SortAsEngine(run, rest);
      std::copy(run.begin(), run.end(), rows.begin() + std::ptrdiff_t(start));
    }
    start = r;
  }
}
