#include "db/engine_order.h"

#include <algorithm>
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

// A word of a row's key and the row it belongs to: what the sort moves.
struct Lead {
  uint64_t word;
  uint32_t row;
};

bool ByWord(const Lead& a, const Lead& b) { return a.word < b.word; }

// Orders the rows by their keys, a word at a time: the (word, row) pairs of a range are
// put in order by the word (a radix sort of 11 bits a pass from the lowest, skipping a pass
// where every pair has the same digit, for a long range; a comparison sort for a short
// one), and each run of pairs equal in it is then ordered by the next word. Only the pairs
// move; a row's words are read from the keys collected while fetching. A text longer than
// its words that ties on them is compared whole.
class KeySorter {
 public:
  KeySorter(const std::vector<const uint8_t*>& rows, const std::vector<uint64_t>& keys,
            const std::vector<uint32_t>& longs, const std::vector<SortField>& fields, std::size_t leading,
            std::size_t words)
      : rows_(rows), keys_(keys), longs_(longs), fields_(fields), leading_(leading), words_(words),
        spare_(std::make_unique_for_overwrite<Lead[]>(rows.size())), count_(kBuckets) {
    // The field each word belongs to, and whether it is that field's last word.
    for (std::size_t k = 0, w = 0; k < leading_; ++k)
      for (int i = 0; i < fields_[k].words; ++i, ++w) {
        fieldOf_[w] = k;
        lastOfField_[w] = i + 1 == fields_[k].words;
      }
  }

  // The rows' positions in order.
  std::unique_ptr<Lead[]> sorted() {
    const std::size_t size = rows_.size();
    auto leads = std::make_unique_for_overwrite<Lead[]>(size);
    for (std::size_t r = 0; r < size; ++r) leads[r] = Lead{keys_[r * words_], uint32_t(r)};
    sortRange(leads.get(), spare_.get(), size, 0);
    return leads;
  }

 private:
  static constexpr unsigned kBits = 11;
  static constexpr std::size_t kBuckets = std::size_t(1) << kBits;
  static constexpr std::size_t kRadixFrom = 256;  // shorter ranges are compared

  // Orders `size` pairs holding word `w` of their rows; `spare` is room of the same size.
  void sortRange(Lead* leads, Lead* spare, std::size_t size, std::size_t w) {
    if (size >= kRadixFrom) radix(leads, spare, size);
    else std::sort(leads, leads + size, ByWord);
    for (std::size_t begin = 0, end = 1; begin < size; begin = end++) {
      while (end < size && leads[end].word == leads[begin].word) ++end;
      if (end - begin > 1) tie(leads + begin, spare + begin, end - begin, w);
    }
  }

  // Pairs equal in word `w`: ordered by what follows it.
  void tie(Lead* leads, Lead* spare, std::size_t size, std::size_t w) {
    const std::size_t field = fieldOf_[w];
    if (lastOfField_[w]) {
      const uint32_t bit = 1u << field;
      bool anyLong = false;
      for (std::size_t i = 0; i < size && !anyLong; ++i) anyLong = (longs_[leads[i].row] & bit) != 0;
      if (anyLong) {
        // Texts longer than their words: the rest of the order is compared row by row.
        std::sort(leads, leads + size, [&](const Lead& a, const Lead& b) { return lessFrom(a.row, b.row, field); });
        return;
      }
    }
    if (w + 1 >= words_) return;  // equal in every word: any order
    for (std::size_t i = 0; i < size; ++i) leads[i].word = keys_[std::size_t(leads[i].row) * words_ + w + 1];
    sortRange(leads, spare, size, w + 1);
  }

  // Rows equal in the words before field `field`: compared from that field on, the field
  // itself whole.
  bool lessFrom(uint32_t a, uint32_t b, std::size_t field) const {
    if (const int c = CompareWhole(rows_[a], rows_[b], fields_[field])) return c < 0;
    std::size_t w = 0;
    for (std::size_t k = 0; k <= field; ++k) w += std::size_t(fields_[k].words);
    for (std::size_t k = field + 1; k < leading_; ++k) {
      const std::size_t end = w + std::size_t(fields_[k].words);
      for (; w < end; ++w) {
        const uint64_t x = keys_[std::size_t(a) * words_ + w], y = keys_[std::size_t(b) * words_ + w];
        if (x != y) return x < y;
      }
      if ((longs_[a] | longs_[b]) & (1u << k))
        if (const int c = CompareWhole(rows_[a], rows_[b], fields_[k])) return c < 0;
    }
    return false;
  }

  void radix(Lead* leads, Lead* spare, std::size_t size) {
    Lead* from = leads;
    Lead* to = spare;
    for (unsigned shift = 0; shift < 64; shift += kBits) {
      std::fill(count_.begin(), count_.end(), 0);
      for (std::size_t i = 0; i < size; ++i) ++count_[(from[i].word >> shift) & (kBuckets - 1)];
      if (count_[(from[0].word >> shift) & (kBuckets - 1)] == size) continue;
      std::size_t at = 0;
      for (std::size_t& c : count_) {
        const std::size_t n = c;
        c = at;
        at += n;
      }
      for (std::size_t i = 0; i < size; ++i) to[count_[(from[i].word >> shift) & (kBuckets - 1)]++] = from[i];
      std::swap(from, to);
    }
    // The pairs in order stay where the caller looks for them.
    if (from != leads) std::copy(from, from + size, leads);
  }

  const std::vector<const uint8_t*>& rows_;
  const std::vector<uint64_t>& keys_;
  const std::vector<uint32_t>& longs_;
  const std::vector<SortField>& fields_;
  const std::size_t leading_;
  const std::size_t words_;
  std::unique_ptr<Lead[]> spare_;
  std::vector<std::size_t> count_;
  std::size_t fieldOf_[kMaxWords] = {};
  bool lastOfField_[kMaxWords] = {};
};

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
  // The leading fields whose words fit in a row's key; any others order the rows that tie on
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
    const ValueView& value = fetched[std::size_t(fields_[k].column)];
    if (KeyWords(fields_[k], value, keys_.data() + at + w)) longs |= 1u << k;
    if (!value.bytes.empty() && (value.bytes.back() == ' ' || value.bytes.back() == '\0')) paddedText_ = true;
    w += std::size_t(fields_[k].words);
  }
  longs_.push_back(longs);
}

void EngineOrder::sort(std::vector<const uint8_t*>& rows) const {
  if (fields_.empty() || rows.size() < 2) return;
  {
    const std::unique_ptr<Lead[]> order = KeySorter(rows, keys_, longs_, fields_, leading_, words_).sorted();
    std::vector<const uint8_t*> sorted(rows.size());
    for (std::size_t r = 0; r < rows.size(); ++r) sorted[r] = rows[order[r].row];
    rows.swap(sorted);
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
