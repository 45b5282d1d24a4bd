// The key index of the cached dataset: the key order of the rows, whether they are in it,
// and the searches on it (find-key, find-nearest) and by field values (locate).
#include "db/cached_dataset.h"

#include <algorithm>

#include "db/data_source.h"
#include "db/db_error.h"
#include "platform/text.h"

namespace {

// Splits a list of names at each ';', trims spaces and drops empty names, so "A; ;B;" gives A and
// B; the loop runs once more past a trailing separator and stops at the first search that finds no
// ';'.
std::vector<std::string> SplitNames(std::string_view names) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start <= names.size()) {
    const std::size_t end = names.find(';', start);
    const std::string name = TrimSpaces(names.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (!name.empty()) out.push_back(name);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return out;
}

}  // namespace

// Converts each search value with the field at the same key position; fewer values than key fields
// make a prefix of the key, which matches every row that shares those leading fields.
std::vector<Value> CachedDataSet::keyValues(const std::vector<Value>& values) const {
  if (keyFields_.empty()) throw DbError(name_ + ": no key order (the command text has no usable ORDER BY)");
  if (values.size() > keyFields_.size()) throw DbError(name_ + ": more search values than key fields");
  std::vector<Value> keys;
  keys.reserve(values.size());
  for (std::size_t i = 0; i < values.size(); ++i) keys.push_back(active_[std::size_t(keyFields_[i])]->convert(values[i]));
  return keys;
}

// Compares only as many key fields as keys are given and flips the sign for descending ones, so a
// negative result means the row comes before the keys in key order.
int CachedDataSet::compareRowToKeys(int row, const std::vector<Value>& keys) const {
  for (std::size_t i = 0; i < keys.size(); ++i) {
    int c = CompareViews(viewAt(row, keyFields_[i]), ValueView(keys[i]));
    if (keyOrder_[i].descending) c = -c;
    if (c != 0) return c;
  }
  return 0;
}

int CachedDataSet::compareRows(int a, int b) const {
  for (std::size_t i = 0; i < keyFields_.size(); ++i) {
    int c = CompareViews(viewAt(a, keyFields_[i]), viewAt(b, keyFields_[i]));
    if (keyOrder_[i].descending) c = -c;
    if (c != 0) return c;
  }
  return 0;
}

// orderKnown_ is 0 while unknown, 1 in order and -1 out of order; the scan of adjacent rows runs
// only when it is 0, and its result is kept for later calls.
bool CachedDataSet::rowsInKeyOrder() {
  if (orderKnown_ == 0) {
    orderKnown_ = 1;
    for (int i = 1; i < int(rows_.size()); ++i)
      if (compareRows(i - 1, i) > 0) {
        orderKnown_ = -1;
        break;
      }
  }
  return orderKnown_ == 1;
}

// After a row changed or appeared: the rows stay known to be in order only while the row
// sits between its neighbours.
void CachedDataSet::checkOrderAround(int row) {
  // Only ever lowers a known order to -1; an order still unknown is left for the full scan in
  // rowsInKeyOrder.
  if (orderKnown_ != 1 || keyFields_.empty()) return;
  if ((row > 0 && compareRows(row - 1, row) > 0) || (row + 1 < int(rows_.size()) && compareRows(row, row + 1) > 0))
    orderKnown_ = -1;
}

// In key order a binary search finds the first row not before the keys: keys 5 over rows 3, 5, 5,
// 8 land on row 1, and keys 9 land on 4, past the end, so the inexact search falls back to the
// last row.
int CachedDataSet::nearestRow(const std::vector<Value>& keys, bool exact) {
  const int n = int(rows_.size());
  if (n == 0) return -1;
  if (rowsInKeyOrder()) {
    int lo = 0, hi = n;  // first row whose key >= keys
    while (lo < hi) {
      const int mid = lo + (hi - lo) / 2;
      if (compareRowToKeys(mid, keys) < 0) lo = mid + 1;
      else hi = mid;
    }
    if (exact) return lo < n && compareRowToKeys(lo, keys) == 0 ? lo : -1;
    return lo < n ? lo : n - 1;
  }
  // Out of order: the smallest key >= keys (the first of equals), else the largest key.
  int best = -1, largest = 0;
  for (int i = 0; i < n; ++i) {
    // Taking >= keeps the last of equally largest rows, while the strict comparison for best keeps
    // the first of equal matches.
    if (compareRows(i, largest) >= 0) largest = i;
    const int c = compareRowToKeys(i, keys);
    if (exact ? c == 0 : c >= 0) {
      if (best < 0 || compareRows(i, best) < 0) best = i;
    }
  }
  if (exact) return best;
  return best >= 0 ? best : largest;
}

bool CachedDataSet::findKey(const std::vector<Value>& values) {
  requireActive();
  if (!checkBrowseMode()) return false;
  const std::vector<Value> keys = keyValues(values);
  // The row is looked up before scrolling so a miss fires no events; scroll asks again in case a
  // before-scroll handler reloaded the rows, and with always set after-scroll fires even when the
  // cursor is already there.
  if (nearestRow(keys, true) < 0) return false;
  scroll([this, &keys] { return keyFields_.empty() ? -1 : nearestRow(keys, true); }, true);
  return true;
}

void CachedDataSet::findNearest(const std::vector<Value>& values) {
  requireActive();
  if (!checkBrowseMode()) return;
  const std::vector<Value> keys = keyValues(values);
  scroll([this, &keys] { return keyFields_.empty() ? -1 : nearestRow(keys, false); }, true);
}

bool CachedDataSet::locate(std::string_view fieldNames, const std::vector<Value>& values, LocateOptions options) {
  requireActive();
  const std::vector<std::string> names = SplitNames(fieldNames);
  if (names.size() != values.size()) throw DbError(name_ + ": locate needs one value per field");
  std::vector<int> fields;
  std::vector<Value> wanted;
  for (std::size_t i = 0; i < names.size(); ++i) {
    Field& field = fieldByName(names[i]);
    fields.push_back(field.index());
    // A text looked up in a text field is compared whole: cutting it to the field's width
    // would find a row whose value is only the beginning of it.
    Value v = field.type() == FieldType::String && values[i].kind == Value::Text ? values[i] : field.convert(values[i]);
    if (options.caseInsensitive && v.kind == Value::Text) v.bytes = UpperAscii(v.bytes);
    wanted.push_back(std::move(v));
  }
  // The pending edit is settled only after every name was looked up and every value converted, so
  // a lookup or conversion that throws does so with the edit still pending.
  if (!checkBrowseMode()) return false;
  auto matches = [&](int row) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
      const ValueView have = viewAt(row, fields[i]);
      const Value& want = wanted[i];
      if (want.kind == Value::Text && have.kind == Value::Text) {
        const std::string upper = options.caseInsensitive ? UpperAscii(have.bytes) : std::string();
        const std::string_view text = options.caseInsensitive ? std::string_view(upper) : have.bytes;
        // A partial key compares only the leading part of the row's text, so AB matches ABC;
        // case-insensitive matching upper-cases both sides in ASCII.
        if (options.partialKey ? text.substr(0, want.bytes.size()) != want.bytes : text != want.bytes) return false;
      } else if (CompareViews(have, ValueView(want)) != 0 || have.isNull() != want.isNull()) {
        return false;
      }
    }
    return true;
  };
  auto find = [&] {
    for (int row = 0; row < int(rows_.size()); ++row)
      if (matches(row)) return row;
    return -1;
  };
  // As in findKey, a miss returns false without moving; find itself is handed to scroll so the
  // first match is sought again after a before-scroll handler runs.
  if (find() < 0) return false;
  scroll(find, true);
  return true;
}
