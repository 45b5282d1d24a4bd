#include "db/engine_order.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <memory>

#include "db/packed_row.h"

namespace {

std::string_view WithoutTrailingBlanks(std::string_view text) {
  std::size_t n = text.size();
  while (n > 0 && text[n - 1] == ' ') --n;
  return text.substr(0, n);
}

// Each key becomes words that compare in the engine's order, NULL all zero. A text keeps
// its first bytes without trailing blanks, 31 in four words and more when the record has
// words to spare (a longer one that ties on them is compared whole); a number its presence
// and its value; a moment one word.
constexpr std::size_t kMaxWords = 8;
constexpr uint64_t kSignBit = uint64_t(1) << 63;

std::size_t WordsOf(Value::Kind kind) {
  switch (kind) {
    case Value::Text:
    case Value::Blob: return 4;
    case Value::Date:
    case Value::Timestamp: return 1;
    default: return 2;
  }
}

// Writes the key's words; true when a text is longer than its words hold.
bool KeyWords(const SortField& field, const ValueView& v, uint64_t* out) {
  const std::size_t n = std::size_t(field.words);
  bool longText = false;
  std::fill(out, out + n, 0);
  if (!v.isNull()) {
    switch (field.kind) {
      case Value::Text:
      case Value::Blob: {
        // Zero bytes after the text, as the engine pads it.
        const std::string_view text = WithoutTrailingBlanks(v.bytes);
        const std::size_t room = n * 8 - 1;
        unsigned char bytes[kMaxWords * 8] = {1};
        std::memcpy(bytes + 1, text.data(), std::min(text.size(), room));
        longText = text.size() > room;
        for (std::size_t w = 0; w < n; ++w)
          for (std::size_t i = 0; i < 8; ++i) out[w] = (out[w] << 8) | bytes[w * 8 + i];
        break;
      }
      case Value::Date:
      case Value::Timestamp:
        out[0] = (uint64_t(uint32_t(v.when.days) ^ 0x80000000u) << 32) | 0x80000000u | (v.when.ticks & 0x7FFFFFFFu);
        break;
      case Value::Double: {
        const uint64_t bits = std::bit_cast<uint64_t>(v.kind == Value::Double ? v.real : v.toDouble());
        out[0] = 1;
        out[1] = bits & kSignBit ? ~bits : bits | kSignBit;
        break;
      }
      default:
        out[0] = 1;
        out[1] = uint64_t(v.number) ^ kSignBit;
        break;
    }
  }
  if (field.descending)
    for (std::size_t w = 0; w < n; ++w) out[w] = ~out[w];
  return longText;
}

int CompareWhole(const uint8_t* a, const uint8_t* b, const SortField& field) {
  const ValueView x = ReadPacked(PackedField(a, field.field));
  const ValueView y = ReadPacked(PackedField(b, field.field));
  int c = 0;
  if (x.isNull() || y.isNull()) c = x.isNull() == y.isNull() ? 0 : (x.isNull() ? -1 : 1);
  else if (x.kind == Value::Text || x.kind == Value::Blob) c = CompareIgnoringTrailingBlanks(x.bytes, y.bytes);
  else c = CompareViews(x, y);
  return field.descending ? -c : c;
}

// Plain data, so the arrays of a million of them are not cleared before they are filled.
template <std::size_t W>
struct Record {
  std::array<uint64_t, W> key;
  uint32_t row;
  uint32_t longs;
};

// A first word and the record it belongs to, for the radix sort.
struct Lead {
  uint64_t word;
  uint32_t record;
};

// Orders the records by their first word: the (word, record) pairs are sorted 11 bits a
// pass from the lowest (a pass where every pair has the same digit is skipped), then the
// records are gathered in that order.
template <typename R>
void RadixByFirstWord(std::unique_ptr<R[]>& records, std::size_t size) {
  constexpr unsigned kBits = 11;
  constexpr std::size_t kBuckets = std::size_t(1) << kBits;
  auto leads = std::make_unique_for_overwrite<Lead[]>(size);
  auto spare = std::make_unique_for_overwrite<Lead[]>(size);
  for (std::size_t i = 0; i < size; ++i) leads[i] = Lead{records[i].key[0], uint32_t(i)};
  std::vector<std::size_t> count(kBuckets);
  for (unsigned shift = 0; shift < 64; shift += kBits) {
    std::fill(count.begin(), count.end(), 0);
    for (std::size_t i = 0; i < size; ++i) ++count[(leads[i].word >> shift) & (kBuckets - 1)];
    if (count[(leads[0].word >> shift) & (kBuckets - 1)] == size) continue;
    std::size_t at = 0;
    for (std::size_t& c : count) {
      const std::size_t n = c;
      c = at;
      at += n;
    }
    for (std::size_t i = 0; i < size; ++i) spare[count[(leads[i].word >> shift) & (kBuckets - 1)]++] = leads[i];
    leads.swap(spare);
  }
  auto gathered = std::make_unique_for_overwrite<R[]>(size);
  for (std::size_t i = 0; i < size; ++i) gathered[i] = records[leads[i].record];
  records.swap(gathered);
}

template <std::size_t W>
void SortRecords(std::vector<const uint8_t*>& rows, const std::vector<uint64_t>& keys, const std::vector<uint32_t>& longs,
                 const std::vector<SortField>& fields, std::size_t leading) {
  const std::size_t size = rows.size();
  auto records = std::make_unique_for_overwrite<Record<W>[]>(size);
  for (std::size_t r = 0; r < size; ++r) {
    std::memcpy(records[r].key.data(), keys.data() + r * W, sizeof(uint64_t) * W);
    records[r].row = uint32_t(r);
    records[r].longs = longs[r];
  }
  // Where each field's words start.
  std::size_t start[kMaxWords] = {};
  for (std::size_t k = 1; k < leading; ++k) start[k] = start[k - 1] + std::size_t(fields[k - 1].words);
  const auto less = [&](const Record<W>& a, const Record<W>& b) {
    for (std::size_t k = 0; k < leading; ++k) {
      const std::size_t end = start[k] + std::size_t(fields[k].words);
      for (std::size_t w = start[k]; w < end; ++w)
        if (a.key[w] != b.key[w]) return a.key[w] < b.key[w];
      if ((a.longs | b.longs) & (1u << k)) {
        const int c = CompareWhole(rows[a.row], rows[b.row], fields[k]);
        if (c != 0) return c < 0;
      }
    }
    return false;
  };
  // First by the leading word, with a radix sort; then each run of rows equal in it by the
  // comparison of the whole key (the runs are short and at hand).
  RadixByFirstWord(records, size);
  for (std::size_t begin = 0, end = 1; begin < size; begin = end++) {
    while (end < size && records[end].key[0] == records[begin].key[0]) ++end;
    if (end - begin > 1) std::sort(records.get() + begin, records.get() + end, less);
  }
  std::vector<const uint8_t*> sorted(size);
  for (std::size_t r = 0; r < size; ++r) sorted[r] = rows[records[r].row];
  rows.swap(sorted);
}

}  // namespace

int CompareIgnoringTrailingBlanks(std::string_view a, std::string_view b) {
  a = WithoutTrailingBlanks(a);
  b = WithoutTrailingBlanks(b);
  const std::size_t n = std::min(a.size(), b.size());
  const int c = n ? std::memcmp(a.data(), b.data(), n) : 0;
  if (c != 0) return c < 0 ? -1 : 1;
  // The rest of the longer one against zero bytes.
  const std::string_view rest = a.size() > n ? a.substr(n) : b.substr(n);
  for (const char ch : rest)
    if (ch != '\0') return a.size() > n ? 1 : -1;
  return 0;
}

EngineOrder::EngineOrder(std::vector<SortField> fields) : fields_(std::move(fields)) {
  // The leading fields whose words fit in a record; any others order the rows that tie on
  // those, compared whole.
  while (leading_ < fields_.size() && words_ + WordsOf(fields_[leading_].kind) <= kMaxWords) {
    fields_[leading_].words = int(WordsOf(fields_[leading_].kind));
    words_ += WordsOf(fields_[leading_++].kind);
  }
  // Words to spare go to the last text among them: fewer ties to compare whole.
  for (std::size_t k = leading_; k-- > 0;)
    if (fields_[k].kind == Value::Text || fields_[k].kind == Value::Blob) {
      fields_[k].words += int(kMaxWords - words_);
      words_ = kMaxWords;
      break;
    }
}

void EngineOrder::reserve(std::size_t rows) {
  if (fields_.empty()) return;
  keys_.reserve(rows * words_);
  longs_.reserve(rows);
}

void EngineOrder::add(const std::vector<ValueView>& fetched) {
  if (fields_.empty()) return;
  const std::size_t at = keys_.size();
  keys_.resize(at + words_);
  uint32_t longs = 0;
  std::size_t w = 0;
  for (std::size_t k = 0; k < leading_; ++k) {
    if (KeyWords(fields_[k], fetched[std::size_t(fields_[k].column)], keys_.data() + at + w)) longs |= 1u << k;
    w += std::size_t(fields_[k].words);
  }
  longs_.push_back(longs);
}

void EngineOrder::sort(std::vector<const uint8_t*>& rows) const {
  if (fields_.empty() || rows.size() < 2) return;
  switch (words_) {
    case 1: SortRecords<1>(rows, keys_, longs_, fields_, leading_); break;
    case 2: SortRecords<2>(rows, keys_, longs_, fields_, leading_); break;
    case 3: SortRecords<3>(rows, keys_, longs_, fields_, leading_); break;
    case 4: SortRecords<4>(rows, keys_, longs_, fields_, leading_); break;
    case 5: SortRecords<5>(rows, keys_, longs_, fields_, leading_); break;
    case 6: SortRecords<6>(rows, keys_, longs_, fields_, leading_); break;
    case 7: SortRecords<7>(rows, keys_, longs_, fields_, leading_); break;
    default: SortRecords<8>(rows, keys_, longs_, fields_, leading_); break;
  }
  if (leading_ == fields_.size()) return;
  // Runs of rows equal in the leading fields, ordered by the others.
  auto compare = [&](const uint8_t* a, const uint8_t* b, std::size_t from, std::size_t to) {
    for (std::size_t k = from; k < to; ++k)
      if (const int c = CompareWhole(a, b, fields_[k])) return c;
    return 0;
  };
  std::size_t begin = 0;
  for (std::size_t r = 1; r <= rows.size(); ++r) {
    if (r < rows.size() && compare(rows[begin], rows[r], 0, leading_) == 0) continue;
    if (r - begin > 1)
      std::sort(rows.begin() + std::ptrdiff_t(begin), rows.begin() + std::ptrdiff_t(r),
                [&](const uint8_t* a, const uint8_t* b) { return compare(a, b, leading_, fields_.size()) < 0; });
    begin = r;
  }
}
