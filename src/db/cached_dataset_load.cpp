// The row loader of the cached dataset: runs the SELECT, packs the rows, puts them in
// order, and puts a list read in place (open, close, refresh, rows read apart).
#include "db/cached_dataset.h"

#include <algorithm>

#include "db/data_source.h"
#include "db/db_error.h"
#include "db/engine_order.h"
#include "platform/text.h"

CachedDataSet::ReadSnapshot CachedDataSet::snapshot(std::shared_ptr<const Query> query) const {
  if (!provider_) throw DbError(name_ + " has no provider");
  ReadSnapshot snapshot;
  snapshot.name = name_;
  snapshot.query = query ? std::move(query) : provider_->dataSet().query();
  snapshot.storedDefs = storedDefs_;
  snapshot.fixedFields = fixedFields_;
  for (const std::string& key : provider_->keyFields()) snapshot.keyNames.push_back(UpperAscii(key));
  snapshot.expectedRows = std::max(rows_.size(), spareRows_);
  return snapshot;
}

CachedDataSet::Loaded CachedDataSet::fetchCache() const {
  const ReadSnapshot settings = snapshot();
  // The rows are packed into the blocks of the last list closed.
  return readRows(settings, spare_, [&](const Provider::StartFn& start, const Provider::SinkFn& sink) {
    return provider_->fetchUnsorted(start, sink);
  });
}

CachedDataSet::Loaded CachedDataSet::readRows(const ReadSnapshot& snapshot, RowStore& store,
                                              const std::function<std::vector<Column>(const Provider::StartFn&,
                                                                                      const Provider::SinkFn&)>& run) {
  Loaded loaded;
  store.clear();
  std::vector<const uint8_t*> packed;
  packed.reserve(snapshot.expectedRows);

  const std::vector<std::string>& keyNames = snapshot.keyNames;
  auto storedKey = [&](const std::string& upperName) {
    for (const FieldDef& def : snapshot.storedDefs)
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
    store.clear();
    packed.clear();
    picked.clear();
    if (!snapshot.fixedFields) {
      loaded.defs.reserve(columns.size());
      for (const Column& column : columns) {
        loaded.defs.push_back(FieldDefFromColumn(column));
        markKey(loaded.defs.back());
      }
    } else {
      // The declared fields stay; each takes its definition from the column of that name.
      bool identity = snapshot.storedDefs.size() == columns.size();
      for (std::size_t i = 0; i < snapshot.storedDefs.size(); ++i) {
        const std::string upper = UpperAscii(snapshot.storedDefs[i].name);
        int found = -1;
        for (std::size_t c = 0; c < columns.size(); ++c)
          if (UpperAscii(columns[c].name) == upper) { found = int(c); break; }
        if (found < 0) throw DbError(snapshot.name + ": Field '" + snapshot.storedDefs[i].name + "' not found");
        if (found != int(i)) identity = false;
        picked.push_back(found);
        FieldDef def = FieldDefFromColumn(columns[std::size_t(found)]);
        def.name = snapshot.storedDefs[i].name;
        markKey(def);
        loaded.defs.push_back(std::move(def));
      }
      if (identity) picked.clear();
    }
    std::vector<SortField> sort;
    for (const Provider::SortColumn& column : sortColumns) {
      int at = column.column;
      if (!picked.empty() || (snapshot.fixedFields && at >= int(loaded.defs.size()))) {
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
    order.reserve(snapshot.expectedRows);
  };
  const std::vector<Column> columns = run(start, [&](const std::vector<ValueView>& values) {
    order.add(values);
    packed.push_back(store.add(values, picked.empty() ? nullptr : &picked));
  });
  loaded.store = std::move(store);
  store = RowStore();
  // The rows came without the engine's sort: they are put in the order it would give.
  order.sort(packed);
  loaded.rows.resize(packed.size());
  for (std::size_t i = 0; i < packed.size(); ++i) loaded.rows[i].data = packed[i];

  // Key order: the query's order as fields of this dataset.
  loaded.order = snapshot.query->orderBy;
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
  // Rows this read put in order by exactly the key fields need no look to know it.
  if (!order.empty() && loaded.orderFields.size() == loaded.order.size() && order.agreesWithPlainComparison())
    loaded.orderKnown = 1;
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

std::unique_ptr<CachedDataSet::Fetched> CachedDataSet::fetchApart(Connection& connection, const ReadSnapshot& snapshot) {
  RowStore store;
  return fetchApart(connection, snapshot, store);
}

std::unique_ptr<CachedDataSet::Fetched> CachedDataSet::fetchApart(Connection& connection, const ReadSnapshot& snapshot,
                                                                  RowStore& store, const std::function<void()>& eachRow) {
  const Query& query = *snapshot.query;
  auto fetched = std::make_unique<Fetched>();
  fetched->text = query.text;
  fetched->query = snapshot.query;
  fetched->loaded = readRows(snapshot, store, [&](const Provider::StartFn& start, const Provider::SinkFn& sink) {
    if (!eachRow) return Provider::fetchUnsortedOn(connection, query, start, sink);
    return Provider::fetchUnsortedOn(connection, query, start, [&](const std::vector<ValueView>& values) {
      eachRow();
      sink(values);
    });
  });
  // Whether the rows stand in key order is found here, on the reader's thread, so that the
  // first search after they are put in place does not look at every row.
  Loaded& loaded = fetched->loaded;
  if (loaded.orderKnown == 1) return fetched;
  loaded.orderKnown = 1;
  for (std::size_t row = 1; row < loaded.rows.size() && !loaded.orderFields.empty(); ++row) {
    for (std::size_t k = 0; k < loaded.orderFields.size(); ++k) {
      int c = CompareViews(ReadPacked(PackedField(loaded.rows[row - 1].data, loaded.orderFields[k])),
                           ReadPacked(PackedField(loaded.rows[row].data, loaded.orderFields[k])));
      if (loaded.order[k].descending) c = -c;
      if (c < 0) break;
      if (c > 0) {
        loaded.orderKnown = -1;
        row = loaded.rows.size();
        break;
      }
    }
  }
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

void CachedDataSet::reopenFetched(Fetched& fetched) {
  if (!provider_) throw DbError(name_ + " has no provider");
  if (!fetched.query) throw DbError(name_ + ": the rows were read without their query");
  if (active()) dropCache();
  provider_->dataSet().query_ = fetched.query;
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
  orderKnown_ = loaded.orderKnown;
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
  dropCache();
  notify({DataChange::Closed});
  notify({DataChange::StateChanged});
}

// Close without a word to the data sources.
void CachedDataSet::dropCache() {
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
  std::vector<Value> currentKey, currentOrder;
  if (current_ >= 0) {
    const std::vector<Value> values = rowValues(current_);
    for (int index : keyIndex) currentKey.push_back(values[std::size_t(index)]);
    for (int index : keyFields_) currentOrder.push_back(values[std::size_t(index)]);
  }
  const int oldPosition = current_;

  const bool layoutChanged = applyLayout(std::move(loaded.defs));
  takeRows(loaded);
  changes_.clear();
  keyOrder_ = std::move(loaded.order);
  keyFields_ = std::move(loaded.orderFields);
  orderKnown_ = loaded.orderKnown;
  ++generation_;
  ++rowsVersion_;

  auto isCurrent = [&](int row) {
    for (std::size_t k = 0; k < keyIndex.size(); ++k)
      if (!SameValue(viewAt(row, keyIndex[k]), ValueView(currentKey[k]))) return false;
    return true;
  };
  int position = -1;
  if (!currentKey.empty() && !layoutChanged) {
    // Rows in key order: the row is looked for among those of its order key first, so a
    // list read apart lands without a look at every row; a row whose order key changed
    // meanwhile is looked for everywhere.
    if (orderKnown_ == 1 && !keyFields_.empty() && currentOrder.size() == keyFields_.size())
      if (const int first = nearestRow(currentOrder, true); first >= 0)
        for (int i = first; i < int(rows_.size()) && position < 0 && compareRowToKeys(i, currentOrder) == 0; ++i)
          if (isCurrent(i)) position = i;
    for (int i = 0; i < int(rows_.size()) && position < 0; ++i)
      if (isCurrent(i)) position = i;
  }
  if (position < 0) position = rows_.empty() ? -1 : std::clamp(oldPosition, 0, int(rows_.size()) - 1);
  current_ = position;
  bof_ = eof_ = rows_.empty();
  if (layoutChanged) notify({DataChange::LayoutChanged});
  notify({DataChange::Opened, current_});
}
