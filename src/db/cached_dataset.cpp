#include "db/cached_dataset.h"

#include <algorithm>

#include "db/data_source.h"
#include "db/db_error.h"
#include "db/engine_order.h"
#include "platform/text.h"

namespace {

const Value kNullValue;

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

CachedDataSet::CachedDataSet(std::string name, std::vector<FieldDef> storedDefs)
    : name_(std::move(name)), storedDefs_(std::move(storedDefs)) {
  // The stored definitions give the fields until the first open.
  for (const FieldDef& def : storedDefs_) {
    auto field = std::unique_ptr<Field>(new Field(this, def));
    field->index_ = int(active_.size());
    active_.push_back(field.get());
    byName_[UpperAscii(def.name)] = field.get();
    allFields_.push_back(std::move(field));
  }
}

CachedDataSet::~CachedDataSet() {
  if (active() && provider_) --provider_->dataSet().users_;
  const std::vector<DataSource*> sources = sources_;
  for (DataSource* source : sources) source->detach();
}

// --- the chain ---

void CachedDataSet::setProvider(Provider* provider) {
  if (active()) throw DbError("Cannot change the provider of " + name_ + " while it is open");
  provider_ = provider;
}

const std::string& CachedDataSet::commandText() const {
  static const std::string kEmpty;
  return provider_ ? provider_->dataSet().commandText() : kEmpty;
}

void CachedDataSet::setCommandText(std::string text, std::vector<Value> params) {
  if (!provider_) throw DbError(name_ + " has no provider");
  if (active()) throw DbError("Cannot change the command text of " + name_ + " while it is open");
  provider_->dataSet().setCommandText(std::move(text), std::move(params));
}

// --- loading ---

CachedDataSet::Loaded CachedDataSet::fetchCache() const {
  if (!provider_) throw DbError(name_ + " has no provider");
  // The rows are packed into the blocks of the last list closed.
  RowStore store = std::move(spare_);
  return readRows(std::move(store), spareRows_, commandText(), [&](const Provider::StartFn& start, const Provider::SinkFn& sink) {
    return provider_->fetchUnsorted(start, sink);
  });
}

CachedDataSet::Loaded CachedDataSet::readRows(RowStore store, std::size_t expectedRows, const std::string& text,
                                              const std::function<std::vector<Column>(const Provider::StartFn&,
                                                                                      const Provider::SinkFn&)>& run) const {
  Loaded loaded;
  loaded.store = std::move(store);
  loaded.store.clear();
  std::vector<const uint8_t*> packed;
  packed.reserve(expectedRows);

  std::vector<std::string> keyNames;
  for (const std::string& key : provider_->keyFields()) keyNames.push_back(UpperAscii(key));
  auto storedKey = [&](const std::string& upperName) {
    for (const FieldDef& def : storedDefs_)
      if (def.key && UpperAscii(def.name) == upperName) return true;
    return false;
  };
  auto markKey = [&](FieldDef& def) {
    const std::string upper = UpperAscii(def.name);
    def.key = keyNames.empty() ? storedKey(upper) : std::find(keyNames.begin(), keyNames.end(), upper) != keyNames.end();
  };

  // The columns each packed row holds, in order: the fields, then any column the rows are
  // put in order by that is no field (kept only for the sort). Empty: every column as it comes.
  std::vector<int> picked;
  EngineOrder order;
  auto start = [&](const std::vector<Column>& columns, const std::vector<Provider::SortColumn>& sortColumns) {
    // A read that runs once more (on a new connection) starts from nothing again.
    loaded.defs.clear();
    loaded.store.clear();
    packed.clear();
    picked.clear();
    if (!fixedFields_) {
      loaded.defs.reserve(columns.size());
      for (const Column& column : columns) {
        loaded.defs.push_back(FieldDefFromColumn(column));
        markKey(loaded.defs.back());
      }
    } else {
      // The declared fields stay; each takes its definition from the column of that name.
      bool identity = storedDefs_.size() == columns.size();
      for (std::size_t i = 0; i < storedDefs_.size(); ++i) {
        const std::string upper = UpperAscii(storedDefs_[i].name);
        int found = -1;
        for (std::size_t c = 0; c < columns.size(); ++c)
          if (UpperAscii(columns[c].name) == upper) { found = int(c); break; }
        if (found < 0) throw DbError(name_ + ": Field '" + storedDefs_[i].name + "' not found");
        if (found != int(i)) identity = false;
        picked.push_back(found);
        FieldDef def = FieldDefFromColumn(columns[std::size_t(found)]);
        def.name = storedDefs_[i].name;
        markKey(def);
        loaded.defs.push_back(std::move(def));
      }
      if (identity) picked.clear();
    }
    std::vector<SortField> sort;
    for (const Provider::SortColumn& column : sortColumns) {
      int at = column.column;
      if (!picked.empty() || (fixedFields_ && at >= int(loaded.defs.size()))) {
        if (picked.empty())
          for (int i = 0; i < int(loaded.defs.size()); ++i) picked.push_back(i);
        const auto it = std::find(picked.begin(), picked.end(), column.column);
        at = int(it - picked.begin());
        if (it == picked.end()) picked.push_back(column.column);
      }
      Value::Kind kind = Value::Text;
      switch (columns[std::size_t(column.column)].type) {
        case Column::Integer: kind = Value::Scaled; break;
        case Column::Double: kind = Value::Double; break;
        case Column::Date: kind = Value::Date; break;
        case Column::Timestamp: kind = Value::Timestamp; break;
        default: kind = Value::Text; break;
      }
      sort.push_back({at, column.column, kind, column.descending});
    }
    order = EngineOrder(std::move(sort));
    order.reserve(expectedRows);
  };
  const std::vector<Column> columns = run(start, [&](std::vector<Value>& values) {
    order.add(values);
    packed.push_back(loaded.store.add(values, picked.empty() ? nullptr : &picked));
  });
  // The rows came without the engine's sort: they are put in the order it would give.
  order.sort(packed);
  loaded.rows.resize(packed.size());
  for (std::size_t i = 0; i < packed.size(); ++i) loaded.rows[i].data = packed[i];

  // Key order: the ORDER BY columns as fields of this dataset.
  loaded.order = OrderByColumns(text);
  for (const OrderColumn& column : loaded.order) {
    std::string name = column.name;
    if (column.position > 0 && column.position <= int(columns.size())) name = UpperAscii(columns[std::size_t(column.position - 1)].name);
    int index = -1;
    for (std::size_t i = 0; i < loaded.defs.size(); ++i)
      if (UpperAscii(loaded.defs[i].name) == UpperAscii(name)) { index = int(i); break; }
    if (index < 0) {  // ordered by something that is no field: no usable key order
      loaded.orderFields.clear();
      break;
    }
    loaded.orderFields.push_back(index);
  }
  return loaded;
}

// Rebinds the field objects to the new definitions; fields of earlier layouts that are not
// delivered now are detached. Returns whether the layout changed.
bool CachedDataSet::applyLayout(std::vector<FieldDef> defs) {
  bool changed = defs.size() != active_.size();
  for (std::size_t i = 0; !changed && i < defs.size(); ++i) {
    const FieldDef& old = active_[i]->def_;
    changed = old.name != defs[i].name || old.type != defs[i].type || old.width != defs[i].width || old.scale != defs[i].scale;
  }
  for (Field* field : active_) field->index_ = -1;
  active_.clear();
  for (FieldDef& def : defs) {
    const std::string upper = UpperAscii(def.name);
    auto it = byName_.find(upper);
    Field* field = nullptr;
    if (it != byName_.end() && it->second->index_ < 0) {
      field = it->second;
      field->def_ = std::move(def);
    } else if (it == byName_.end()) {
      allFields_.push_back(std::unique_ptr<Field>(new Field(this, std::move(def))));
      field = allFields_.back().get();
      byName_[upper] = field;
    } else {
      // The same name twice in one SELECT: the later column gets its own, unnamed-lookup field.
      allFields_.push_back(std::unique_ptr<Field>(new Field(this, std::move(def))));
      field = allFields_.back().get();
    }
    field->index_ = int(active_.size());
    active_.push_back(field);
  }
  return changed;
}

void CachedDataSet::open() {
  if (active()) return;
  Loaded loaded = fetchCache();
  openLoaded(loaded);
}

std::unique_ptr<CachedDataSet::Fetched> CachedDataSet::fetchApart(Connection& connection, const std::string& text,
                                                                  const std::vector<Value>& params, RowStore store,
                                                                  std::size_t expectedRows,
                                                                  const std::function<void()>& eachRow) const {
  if (!provider_) throw DbError(name_ + " has no provider");
  auto fetched = std::make_unique<Fetched>();
  fetched->text = text;
  fetched->loaded = readRows(std::move(store), expectedRows, text, [&](const Provider::StartFn& start, const Provider::SinkFn& sink) {
    if (!eachRow) return provider_->fetchUnsortedOn(connection, text, params, start, sink);
    return provider_->fetchUnsortedOn(connection, text, params, start, [&](std::vector<Value>& values) {
      eachRow();
      sink(values);
    });
  });
  return fetched;
}

RowStore CachedDataSet::takeSpareStore() {
  RowStore store = std::move(spare_);
  spare_ = RowStore();
  return store;
}

void CachedDataSet::openFetched(Fetched& fetched) {
  if (active()) return;
  if (!provider_) throw DbError(name_ + " has no provider");
  if (fetched.text != commandText()) throw DbError(name_ + ": the rows were read with another command text");
  openLoaded(fetched.loaded);
}

void CachedDataSet::openLoaded(Loaded& loaded) {
  ++provider_->dataSet().users_;
  const bool layoutChanged = applyLayout(std::move(loaded.defs));
  takeRows(loaded);
  changes_.clear();
  buffer_.clear();
  modified_ = false;
  keyOrder_ = std::move(loaded.order);
  keyFields_ = std::move(loaded.orderFields);
  orderKnown_ = 0;
  current_ = rows_.empty() ? -1 : 0;
  bof_ = true;
  eof_ = rows_.empty();
  state_ = DataSetState::Browse;
  ++generation_;
  ++rowsVersion_;
  if (layoutChanged) notify({DataChange::LayoutChanged});
  notify({DataChange::Opened, current_});
  notify({DataChange::StateChanged, current_});
  if (!rows_.empty() && afterScroll) afterScroll(*this);
}

void CachedDataSet::takeRows(Loaded& loaded) {
  rows_ = std::move(loaded.rows);
  store_ = std::move(loaded.store);
}

void CachedDataSet::close() {
  if (!active()) return;
  --provider_->dataSet().users_;
  spare_ = std::move(store_);
  store_ = RowStore();
  spareRows_ = rows_.size();
  std::vector<Row>().swap(rows_);
  changes_.clear();
  buffer_.clear();
  modified_ = false;
  current_ = -1;
  bof_ = eof_ = true;
  state_ = DataSetState::Inactive;
  ++generation_;
  ++rowsVersion_;
  notify({DataChange::Closed});
  notify({DataChange::StateChanged});
}

// --- values ---

void CachedDataSet::requireActive() const {
  if (!active()) throw DbError("Cannot perform this operation on a closed dataset (" + name_ + ")");
}

const uint8_t* CachedDataSet::pack(const std::vector<Value>& values) { return store_.add(values); }

const std::vector<Value>& CachedDataSet::unpacked(int row) const {
  const uint8_t* data = rows_[std::size_t(row)].data;
  auto fresh = [&](const UnpackedRow& u) { return u.data == data && u.generation == generation_; };
  UnpackedRow* slot = nullptr;
  if (row == current_) {
    slot = &currentUnpacked_;
  } else {
    for (UnpackedRow& u : otherUnpacked_)
      if (fresh(u)) return u.values;
    slot = &otherUnpacked_[nextUnpacked_++ % std::size(otherUnpacked_)];
  }
  if (!fresh(*slot)) {
    UnpackRow(data, active_.size(), slot->values);
    slot->data = data;
    slot->generation = generation_;
  }
  return slot->values;
}

std::vector<Value> CachedDataSet::rowValues(int row) const {
  std::vector<Value> values;
  UnpackRow(rows_[std::size_t(row)].data, active_.size(), values);
  return values;
}

ValueView CachedDataSet::viewAt(int row, int field) const {
  return ReadPacked(PackedField(rows_[std::size_t(row)].data, field));
}

const Value& CachedDataSet::currentValue(int index) const {
  if (!active() || current_ < 0) return kNullValue;
  if (state_ == DataSetState::Edit || state_ == DataSetState::Insert) return buffer_[std::size_t(index)];
  return unpacked(current_)[std::size_t(index)];
}

void CachedDataSet::setCurrentValue(int index, Value value) {
  if (state_ != DataSetState::Edit && state_ != DataSetState::Insert)
    throw DbError("Dataset not in edit or insert mode (" + name_ + ")");
  buffer_[std::size_t(index)] = std::move(value);
  modified_ = true;
  notify({DataChange::FieldChanged, current_, -1, index});
}

Value CachedDataSet::savedValue(std::string_view fieldName) const {
  const Field& field = fieldByName(fieldName);
  if (!active() || current_ < 0 || state_ == DataSetState::Insert) return Value::MakeNull();
  return unpacked(current_)[std::size_t(field.index_)];
}

const Value& CachedDataSet::valueAt(int row, int field) const {
  if (!active() || row < 0 || row >= int(rows_.size()) || field < 0 || field >= int(active_.size())) return kNullValue;
  if (row == current_ && (state_ == DataSetState::Edit || state_ == DataSetState::Insert)) return buffer_[std::size_t(field)];
  return unpacked(row)[std::size_t(field)];
}

Field& CachedDataSet::field(int index) const {
  if (index < 0 || index >= int(active_.size())) throw DbError(name_ + ": Field index out of range");
  return *active_[std::size_t(index)];
}

Field* CachedDataSet::findField(std::string_view name) const {
  auto it = byName_.find(UpperAscii(name));
  if (it == byName_.end() || it->second->index_ < 0) return nullptr;
  return it->second;
}

Field& CachedDataSet::fieldByName(std::string_view name) const {
  Field* field = findField(name);
  if (!field) throw DbError(name_ + ": Field '" + std::string(name) + "' not found");
  return *field;
}

std::vector<FieldDef> CachedDataSet::fieldDefs() const {
  std::vector<FieldDef> defs;
  defs.reserve(active_.size());
  for (const Field* field : active_) defs.push_back(field->def_);
  return defs;
}

// --- notifications ---

void CachedDataSet::notify(const DataEvent& event) {
  if (sources_.empty()) return;
  const std::vector<DataSource*> sources = sources_;
  for (DataSource* source : sources)
    if (std::find(sources_.begin(), sources_.end(), source) != sources_.end()) source->notify(event);
}

void CachedDataSet::setState(DataSetState state) {
  if (state_ == state) return;
  state_ = state;
  notify({DataChange::StateChanged, current_});
}

// --- navigation ---

// The common move: before-scroll, the move, after-scroll. `target` is asked again when a
// before-scroll handler reloaded the rows or changed their number; -1 means no row to go to.
void CachedDataSet::scroll(const std::function<int()>& target, bool always) {
  int row = target();
  if (row < 0 || (row == current_ && !always)) return;
  const uint64_t generation = generation_, rows = rowsVersion_;
  if (beforeScroll) {
    beforeScroll(*this);
    if (!active()) return;
    if (generation != generation_ || rows != rowsVersion_) {
      row = target();
      if (row < 0) return;
    }
    // A handler that left a record in edit has it finished before the cursor leaves it.
    if (state_ != DataSetState::Browse) {
      if (!checkBrowseMode()) return;
      row = target();
      if (row < 0) return;
    }
  }
  const int previous = current_;
  current_ = std::min(row, int(rows_.size()) - 1);
  bof_ = eof_ = false;
  notify({DataChange::Moved, current_, previous});
  if (afterScroll) afterScroll(*this);
}

void CachedDataSet::first() {
  requireActive();
  if (!checkBrowseMode()) return;
  scroll([this] { return rows_.empty() ? -1 : 0; }, false);
  if (active()) {
    bof_ = true;
    eof_ = rows_.empty();
  }
}

void CachedDataSet::last() {
  requireActive();
  if (!checkBrowseMode()) return;
  scroll([this] { return int(rows_.size()) - 1; }, false);
  if (active()) {
    eof_ = true;
    bof_ = rows_.empty();
  }
}

void CachedDataSet::moveBy(int distance) {
  requireActive();
  if (!checkBrowseMode()) return;
  if (rows_.empty()) {
    bof_ = eof_ = true;
    return;
  }
  const int want = current_ + distance;
  const int last = int(rows_.size()) - 1;
  if (distance > 0 && current_ >= last) {
    eof_ = true;
    return;
  }
  if (distance < 0 && current_ <= 0) {
    bof_ = true;
    return;
  }
  scroll([this, distance] { return rows_.empty() ? -1 : std::clamp(current_ + distance, 0, int(rows_.size()) - 1); }, false);
  if (!active()) return;
  // Asking for more than there is lands on the end and sets its flag.
  if (want > last) eof_ = true;
  if (want < 0) bof_ = true;
}

void CachedDataSet::next() { moveBy(1); }
void CachedDataSet::prior() { moveBy(-1); }

void CachedDataSet::setRecNo(int recNo) { moveTo(recNo - 1); }

void CachedDataSet::moveTo(int row) {
  requireActive();
  // The row was picked on the list as shown, with a new record in it that the pending-edit
  // check may drop: the rows after it move up by one.
  const bool inserting = state_ == DataSetState::Insert;
  const int insertedAt = current_;
  const std::size_t rowsBefore = rows_.size();
  const uint64_t generation = generation_;
  if (!checkBrowseMode()) return;
  if (inserting && generation == generation_ && rows_.size() + 1 == rowsBefore) {
    if (row == insertedAt) return;
    if (row > insertedAt) --row;
  }
  scroll([this, row] { return rows_.empty() ? -1 : std::clamp(row, 0, int(rows_.size()) - 1); }, false);
}

// --- searches ---

std::vector<Value> CachedDataSet::keyValues(const std::vector<Value>& values) const {
  if (keyFields_.empty()) throw DbError(name_ + ": no key order (the command text has no usable ORDER BY)");
  if (values.size() > keyFields_.size()) throw DbError(name_ + ": more search values than key fields");
  std::vector<Value> keys;
  keys.reserve(values.size());
  for (std::size_t i = 0; i < values.size(); ++i) keys.push_back(active_[std::size_t(keyFields_[i])]->convert(values[i]));
  return keys;
}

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
  if (orderKnown_ != 1 || keyFields_.empty()) return;
  if ((row > 0 && compareRows(row - 1, row) > 0) || (row + 1 < int(rows_.size()) && compareRows(row, row + 1) > 0))
    orderKnown_ = -1;
}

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
  if (!checkBrowseMode()) return false;
  auto matches = [&](int row) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
      const ValueView have = viewAt(row, fields[i]);
      const Value& want = wanted[i];
      if (want.kind == Value::Text && have.kind == Value::Text) {
        const std::string upper = options.caseInsensitive ? UpperAscii(have.bytes) : std::string();
        const std::string_view text = options.caseInsensitive ? std::string_view(upper) : have.bytes;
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
  if (find() < 0) return false;
  scroll(find, true);
  return true;
}

// --- editing ---

// A pending insert or edit is posted when a field was set, else cancelled. True when the
// dataset is then open in Browse: a record its handlers kept in edit (a post the server
// refused) keeps the cursor, so the operation that needed it finished does not go on.
bool CachedDataSet::checkBrowseMode() {
  if (state_ == DataSetState::Edit || state_ == DataSetState::Insert) {
    notify({DataChange::UpdateRecord, current_});
    if (state_ == DataSetState::Edit || state_ == DataSetState::Insert) {
      if (modified_) post();
      else cancel();
    }
  }
  return state_ == DataSetState::Browse;
}

void CachedDataSet::edit() {
  requireActive();
  if (state_ == DataSetState::Edit || state_ == DataSetState::Insert) return;
  if (rows_.empty()) {
    insert();
    return;
  }
  buffer_ = rowValues(current_);
  modified_ = false;
  setState(DataSetState::Edit);
}

void CachedDataSet::editAgain() {
  edit();
  if (state_ == DataSetState::Edit || state_ == DataSetState::Insert) modified_ = true;
}

void CachedDataSet::insert() { insertRecord(false); }
void CachedDataSet::append() { insertRecord(true); }

void CachedDataSet::insertRecord(bool atEnd) {
  requireActive();
  if (!checkBrowseMode()) return;
  if (beforeInsert) {
    beforeInsert(*this);
    if (!active()) return;
  }
  if (beforeScroll) {
    beforeScroll(*this);
    if (!active()) return;
  }
  // A handler that started its own record has it finished first.
  if (state_ != DataSetState::Browse) {
    if (!checkBrowseMode()) return;
  }
  const int at = atEnd || current_ < 0 ? int(rows_.size()) : current_;
  rows_.insert(rows_.begin() + at, Row{pack(std::vector<Value>(active_.size()))});
  ++rowsVersion_;
  const int previous = current_;
  current_ = at;
  bof_ = eof_ = false;
  buffer_.assign(active_.size(), Value());
  modified_ = false;
  notify({DataChange::RowInserted, at});
  setState(DataSetState::Insert);
  notify({DataChange::Moved, current_, previous});
  // A handler may close and reopen the dataset here (the return to an incomplete loss):
  // after-scroll then comes on the row that handler left current.
  if (afterInsert) {
    afterInsert(*this);
    if (!active()) return;
  }
  if (afterScroll) afterScroll(*this);
}

void CachedDataSet::post() {
  requireActive();
  if (state_ != DataSetState::Edit && state_ != DataSetState::Insert) return;
  notify({DataChange::UpdateRecord, current_});
  if (state_ != DataSetState::Edit && state_ != DataSetState::Insert) return;
  const uint64_t generation = generation_;
  if (beforePost) {
    beforePost(*this);
    // The handler dropped or finished the record itself: nothing left to store.
    if (!active() || generation != generation_ || (state_ != DataSetState::Edit && state_ != DataSetState::Insert)) return;
  }
  for (std::size_t i = 0; i < active_.size(); ++i)
    if (active_[i]->def_.required && buffer_[i].isNull())
      throw DbError("Field '" + active_[i]->def_.name + "' must have a value");
  storeBuffer();
  // Browse before anyone is told: observers then read the stored row, not the emptied buffer.
  setState(DataSetState::Browse);
  notify({DataChange::RecordChanged, current_});
  if (afterPost) afterPost(*this);
}

// Moves the edit buffer into the cache and records the change in the log.
void CachedDataSet::storeBuffer() {
  Row& row = rows_[std::size_t(current_)];
  if (state_ == DataSetState::Insert || row.unstored) {
    row.data = pack(buffer_);
    row.change = int32_t(changes_.size());
    row.unstored = false;
    changes_.push_back(Change{RowChange::Insert, {}, true});
  } else if (row.change >= 0) {
    row.data = pack(buffer_);
    Change& change = changes_[std::size_t(row.change)];
    // Edited back to what was fetched: nothing left to write.
    if (change.kind == RowChange::Update && change.original == buffer_) {
      change.live = false;
      row.change = -1;
    }
  } else if (std::vector<Value> fetched = rowValues(current_); buffer_ != fetched) {
    row.change = int32_t(changes_.size());
    changes_.push_back(Change{RowChange::Update, std::move(fetched), true});
    row.data = pack(buffer_);
  }
  buffer_.clear();
  modified_ = false;
  checkOrderAround(current_);
}

void CachedDataSet::cancel() {
  requireActive();
  if (state_ == DataSetState::Edit) {
    buffer_.clear();
    modified_ = false;
    setState(DataSetState::Browse);
    // An insert the server refused, given up: the row was never stored.
    if (rows_[std::size_t(current_)].unstored) removeRow(current_);
    else notify({DataChange::RecordChanged, current_});
    if (afterCancel) afterCancel(*this);
    return;
  }
  if (state_ != DataSetState::Insert) return;
  if (beforeScroll) {
    beforeScroll(*this);
    if (!active() || state_ != DataSetState::Insert) return;  // the handler dealt with the record
  }
  const int at = current_;
  rows_.erase(rows_.begin() + at);
  ++rowsVersion_;
  buffer_.clear();
  modified_ = false;
  current_ = rows_.empty() ? -1 : std::min(at, int(rows_.size()) - 1);
  bof_ = eof_ = rows_.empty();
  setState(DataSetState::Browse);
  notify({DataChange::RowRemoved, at});
  notify({DataChange::Moved, current_, at});
  if (afterCancel) {
    afterCancel(*this);
    if (!active()) return;
  }
  if (afterScroll) afterScroll(*this);
}

void CachedDataSet::deleteRecord() {
  requireActive();
  if (state_ == DataSetState::Insert) {
    cancel();
    return;
  }
  if (rows_.empty()) throw DbError("Cannot perform this operation on an empty dataset (" + name_ + ")");
  if (state_ == DataSetState::Edit) notify({DataChange::UpdateRecord, current_});
  if (beforeScroll) {
    beforeScroll(*this);
    if (!active() || rows_.empty()) return;
  }
  // An edit in progress goes with the row.
  if (state_ == DataSetState::Insert) {
    cancel();
    return;
  }
  if (state_ == DataSetState::Edit) {
    buffer_.clear();
    modified_ = false;
    setState(DataSetState::Browse);
  }
  const int at = current_;
  Row& row = rows_[std::size_t(at)];
  if (row.change >= 0) {
    Change& change = changes_[std::size_t(row.change)];
    if (change.kind == RowChange::Insert) change.live = false;  // never written: nothing to delete
    else change.kind = RowChange::Delete;                       // the fetched values identify it
  } else if (!row.unstored) {
    changes_.push_back(Change{RowChange::Delete, rowValues(at), true});
  }
  removeRow(at);
  if (afterDelete) {
    afterDelete(*this);
    if (!active()) return;
  }
  if (afterScroll) afterScroll(*this);
}

// --- change log ---

int CachedDataSet::changeCount() const {
  int count = 0;
  for (const Change& change : changes_)
    if (change.live) ++count;
  return count;
}

// Takes a row out of the cache; the cursor stays at its place, on the row that moved up.
void CachedDataSet::removeRow(int at) {
  rows_.erase(rows_.begin() + at);
  ++rowsVersion_;
  current_ = rows_.empty() ? -1 : std::min(at, int(rows_.size()) - 1);
  bof_ = eof_ = rows_.empty();
  notify({DataChange::RowRemoved, at});
  notify({DataChange::Moved, current_, at});
}

CachedDataSet::PendingChange CachedDataSet::currentRowPending() const {
  if (current_ < 0 || current_ >= int(rows_.size())) return PendingChange::None;
  const int32_t index = rows_[std::size_t(current_)].change;
  if (index < 0 || !changes_[std::size_t(index)].live) return PendingChange::None;
  return changes_[std::size_t(index)].kind == RowChange::Insert ? PendingChange::Insert : PendingChange::Update;
}

void CachedDataSet::revertRecord() {
  requireActive();
  if (state_ == DataSetState::Edit || state_ == DataSetState::Insert) {
    if (state_ == DataSetState::Insert && rows_[std::size_t(current_)].change < 0) {
      cancel();  // a record never stored has no change of its own to take back
      return;
    }
    buffer_.clear();
    modified_ = false;
    setState(DataSetState::Browse);
    if (rows_[std::size_t(current_)].unstored) {
      removeRow(current_);
      return;
    }
  }
  if (currentRowPending() == PendingChange::None) return;
  const int at = current_;
  Row& row = rows_[std::size_t(at)];
  Change& change = changes_[std::size_t(row.change)];
  change.live = false;
  row.change = -1;
  if (change.kind == RowChange::Insert) {
    removeRow(at);
    return;
  }
  row.data = pack(change.original);
  checkOrderAround(at);
  notify({DataChange::RecordChanged, at});
}

void CachedDataSet::compactChanges() {
  std::vector<int32_t> renumber(changes_.size(), -1);
  std::vector<Change> kept;
  for (std::size_t i = 0; i < changes_.size(); ++i)
    if (changes_[i].live) {
      renumber[i] = int32_t(kept.size());
      kept.push_back(std::move(changes_[i]));
    }
  for (Row& row : rows_)
    if (row.change >= 0) row.change = renumber[std::size_t(row.change)];
  changes_ = std::move(kept);
}

// The live changes of the log, each with the row that holds its current values (deletes
// have none), as the provider writes them.
struct CachedDataSet::LoggedList {
  std::vector<RowChange> list;
  std::vector<std::vector<Value>> current;
  std::vector<int> rowOf;
};

CachedDataSet::LoggedList CachedDataSet::collectChanges() {
  compactChanges();
  LoggedList logged;
  logged.rowOf.assign(changes_.size(), -1);
  for (int i = 0; i < int(rows_.size()); ++i)
    if (rows_[std::size_t(i)].change >= 0) logged.rowOf[std::size_t(rows_[std::size_t(i)].change)] = i;
  logged.current.resize(changes_.size());
  logged.list.reserve(changes_.size());
  for (std::size_t i = 0; i < changes_.size(); ++i) {
    RowChange change;
    change.kind = changes_[i].kind;
    if (change.kind != RowChange::Delete) {
      logged.current[i] = rowValues(logged.rowOf[i]);
      change.current = &logged.current[i];
    }
    if (change.kind != RowChange::Insert) change.original = &changes_[i].original;
    logged.list.push_back(change);
  }
  return logged;
}

// After a write: applied changes leave the log, and so do refused ones, each undone or held
// as applyUpdates describes. Changes not tried stay.
void CachedDataSet::settleWritten(const std::vector<bool>& applied, const std::vector<bool>& refused,
                                  const std::vector<int>& rowOf) {
  refusedCurrent_ = PendingChange::None;
  std::vector<std::vector<Value>> putBack;
  std::vector<int> refusedInserts;  // rows other than the current one
  for (std::size_t i = 0; i < changes_.size() && i < applied.size(); ++i) {
    const bool wasRefused = i < refused.size() && refused[i];
    if (!applied[i] && !wasRefused) continue;
    Change& change = changes_[i];
    change.live = false;
    const int at = rowOf[i];
    if (at >= 0) rows_[std::size_t(at)].change = -1;
    if (applied[i]) continue;
    if (change.kind == RowChange::Delete) {
      putBack.push_back(std::move(change.original));
    } else if (at == current_ && state_ == DataSetState::Browse) {
      // Held in edit with what was typed; the row shows what the server still holds.
      Row& row = rows_[std::size_t(at)];
      buffer_ = rowValues(at);
      if (change.kind == RowChange::Insert) {
        row.unstored = true;
        refusedCurrent_ = PendingChange::Insert;
      } else {
        row.data = pack(change.original);
        checkOrderAround(at);
        refusedCurrent_ = PendingChange::Update;
      }
      modified_ = true;
      setState(DataSetState::Edit);
      notify({DataChange::RecordChanged, at});
    } else if (change.kind == RowChange::Update) {
      rows_[std::size_t(at)].data = pack(change.original);
      checkOrderAround(at);
      notify({DataChange::RecordChanged, at});
    } else {
      refusedInserts.push_back(at);
    }
  }
  compactChanges();
  // From the last row up, so the places of the others hold.
  std::sort(refusedInserts.rbegin(), refusedInserts.rend());
  for (int at : refusedInserts) {
    const int row = current_;
    removeRow(at);
    if (at != row && row >= 0) {
      current_ = at < row ? row - 1 : row;
      notify({DataChange::Moved, current_, at});
    }
  }
  for (const std::vector<Value>& values : putBack) putBackDeleted(values);
}

// A row whose deletion was refused comes back: after the rows of equal or lower key
// while the rows are in key order, else at the end. The cursor stays on its row.
void CachedDataSet::putBackDeleted(const std::vector<Value>& values) {
  int at = int(rows_.size());
  if (!keyFields_.empty() && rowsInKeyOrder()) {
    std::vector<Value> keys;
    for (int field : keyFields_) keys.push_back(values[std::size_t(field)]);
    int lo = 0, hi = int(rows_.size());  // first row whose key > keys
    while (lo < hi) {
      const int mid = lo + (hi - lo) / 2;
      if (compareRowToKeys(mid, keys) <= 0) lo = mid + 1;
      else hi = mid;
    }
    at = lo;
  }
  rows_.insert(rows_.begin() + at, Row{pack(values)});
  ++rowsVersion_;
  const int previous = current_;
  if (current_ < 0) current_ = at;
  else if (at <= current_) ++current_;
  bof_ = eof_ = false;
  notify({DataChange::RowInserted, at});
  notify({DataChange::Moved, current_, previous});
}

int CachedDataSet::applyUpdates(int maxErrors) {
  requireActive();
  if (!checkBrowseMode()) return 0;
  applyErrors_.clear();
  refusedCurrent_ = PendingChange::None;
  LoggedList logged = collectChanges();
  if (changes_.empty()) return 0;
  const ApplyResult result = provider_->apply(fieldDefs(), logged.list, maxErrors);
  applyErrors_ = result.messages;
  settleWritten(result.applied, result.refused, logged.rowOf);
  return result.errors;
}

CachedDataSet::WrittenChanges CachedDataSet::writeChangesIn(Connection& connection, Transaction& transaction,
                                                            int maxErrors) {
  requireActive();
  WrittenChanges written;
  if (!checkBrowseMode()) {
    written.abandoned = true;
    return written;
  }
  LoggedList logged = collectChanges();
  ApplyResult result;
  if (!changes_.empty()) result = provider_->applyIn(connection, transaction, fieldDefs(), logged.list, maxErrors);
  written.rowOf = logged.rowOf;
  written.messages = result.messages;
  written.abandoned = result.abandoned;
  for (std::size_t i = 0; i < changes_.size(); ++i) {
    WrittenChange change;
    change.kind = changes_[i].kind;
    change.current = std::move(logged.current[i]);
    change.original = changes_[i].original;
    change.applied = result.applied[i];
    change.refused = i < result.refused.size() && result.refused[i];
    change.currentRow = logged.rowOf[i] >= 0 && logged.rowOf[i] == current_;
    written.changes.push_back(std::move(change));
  }
  return written;
}

void CachedDataSet::confirmWritten(const WrittenChanges& written) {
  std::vector<bool> applied, refused;
  for (const WrittenChange& change : written.changes) {
    applied.push_back(change.applied && !written.abandoned);
    refused.push_back(change.refused);
  }
  applyErrors_ = written.messages;
  settleWritten(applied, refused, written.rowOf);
}

void CachedDataSet::replaceCurrentRow(const std::vector<Value>& values) {
  requireActive();
  if (current_ < 0 || values.size() != active_.size()) throw DbError(name_ + ": no row to replace");
  Row& row = rows_[std::size_t(current_)];
  if (row.change >= 0) changes_[std::size_t(row.change)].live = false;
  row.change = -1;
  row.unstored = false;
  row.data = pack(values);
  checkOrderAround(current_);
  notify({DataChange::RecordChanged, current_});
}

void CachedDataSet::refresh() {
  requireActive();
  if (!checkBrowseMode()) return;
  if (changeCount() > 0) throw DbError("Must apply updates before refreshing data");
  Loaded loaded = fetchCache();
  reloadKeepingRow(loaded);
}

bool CachedDataSet::refreshFetched(Fetched& fetched) {
  if (state_ != DataSetState::Browse || changeCount() > 0 || fetched.text != commandText()) return false;
  reloadKeepingRow(fetched.loaded);
  return true;
}

// Puts freshly read rows in place of the cache; the current row is found again by its key
// (the key fields, else every field), else the same position is kept.
void CachedDataSet::reloadKeepingRow(Loaded& loaded) {
  std::vector<int> keyIndex;
  for (const Field* field : active_)
    if (field->def_.key) keyIndex.push_back(field->index_);
  if (keyIndex.empty())
    for (const Field* field : active_)
      if (field->def_.type != FieldType::Blob) keyIndex.push_back(field->index_);
  std::vector<Value> currentKey;
  if (current_ >= 0) {
    const std::vector<Value> values = rowValues(current_);
    for (int index : keyIndex) currentKey.push_back(values[std::size_t(index)]);
  }
  const int oldPosition = current_;

  const bool layoutChanged = applyLayout(std::move(loaded.defs));
  takeRows(loaded);
  changes_.clear();
  keyOrder_ = std::move(loaded.order);
  keyFields_ = std::move(loaded.orderFields);
  orderKnown_ = 0;
  ++generation_;
  ++rowsVersion_;

  int position = -1;
  if (!currentKey.empty() && !layoutChanged)
    for (int i = 0; i < int(rows_.size()) && position < 0; ++i) {
      bool same = true;
      for (std::size_t k = 0; k < keyIndex.size() && same; ++k)
        same = SameValue(viewAt(i, keyIndex[k]), ValueView(currentKey[k]));
      if (same) position = i;
    }
  if (position < 0) position = rows_.empty() ? -1 : std::clamp(oldPosition, 0, int(rows_.size()) - 1);
  current_ = position;
  bof_ = eof_ = rows_.empty();
  if (layoutChanged) notify({DataChange::LayoutChanged});
  notify({DataChange::Opened, current_});
}
