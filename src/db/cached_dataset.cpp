// The cached dataset: its chain, its fields and the values of its rows, and the
// notices its data sources pass on. Loading, the cursor, the key index and the change log
// are in the files beside this one.
#include "db/cached_dataset.h"

#include <algorithm>

#include "db/data_source.h"
#include "db/db_error.h"
#include "platform/text.h"

namespace {

// Returned by reference for a closed dataset, a missing row or an out-of-range field, so callers
// always get a reference that outlives the call.
const Value kNullValue;

}  // namespace

// Names go into byName_ upper-cased, which makes lookups case-insensitive; two stored names equal
// but for case share one entry, and the later field wins.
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

// The provider dataset's user count drops only when this one is open. Detach runs over a copy
// because detaching changes sources_.
CachedDataSet::~CachedDataSet() {
  if (active() && provider_) --provider_->dataSet().users_;
  const std::vector<DataSource*> sources = sources_;
  for (DataSource* source : sources) source->detach();
}

void CachedDataSet::setProvider(Provider* provider) {
  if (active()) throw DbError("Cannot change the provider of " + name_ + " while it is open");
  provider_ = provider;
}

// The static empty string lets the reference outlive the call when there is no provider.
const std::string& CachedDataSet::commandText() const {
  static const std::string kEmpty;
  return provider_ ? provider_->dataSet().commandText() : kEmpty;
}

void CachedDataSet::setCommandText(std::string text, std::vector<Value> params) {
  if (!provider_) throw DbError(name_ + " has no provider");
  if (active()) throw DbError("Cannot change the command text of " + name_ + " while it is open");
  provider_->dataSet().setCommandText(std::move(text), std::move(params));
}

void CachedDataSet::setSelect(const Select& select) {
  if (!provider_) throw DbError(name_ + " has no provider");
  if (active()) throw DbError("Cannot change the command text of " + name_ + " while it is open");
  provider_->dataSet().setSelect(select);
}

void CachedDataSet::requireActive() const {
  if (!active()) throw DbError("Cannot perform this operation on a closed dataset (" + name_ + ")");
}

const uint8_t* CachedDataSet::pack(const std::vector<Value>& values) { return store_.add(values); }

// The current row has its own slot. Any other row reuses a fresh slot, meaning one with the same
// packed data and generation, or takes the next of the eight slots in turn. For example, reading
// rows 10 to 18 while row 3 is current: row 18 takes row 10's slot, so a reference kept to row 10
// now shows row 18.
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

// Unlike unpacked, returns a copy that no slot reuse can change.
std::vector<Value> CachedDataSet::rowValues(int row) const {
  std::vector<Value> values;
  UnpackRow(rows_[std::size_t(row)].data, active_.size(), values);
  return values;
}

ValueView CachedDataSet::viewAt(int row, int field) const {
  return ReadPacked(PackedField(rows_[std::size_t(row)].data, field));
}

// While editing or inserting, the value comes from the edit buffer and not from the cache.
const Value& CachedDataSet::currentValue(int index) const {
  if (!active() || current_ < 0) return kNullValue;
  if (state_ == DataSetState::Edit || state_ == DataSetState::Insert) return buffer_[std::size_t(index)];
  return unpacked(current_)[std::size_t(index)];
}

// Setting modified_ makes the pending edit post rather than cancel when it is finished.
void CachedDataSet::setCurrentValue(int index, Value value) {
  if (state_ != DataSetState::Edit && state_ != DataSetState::Insert)
    throw DbError("Dataset not in edit or insert mode (" + name_ + ")");
  buffer_[std::size_t(index)] = std::move(value);
  modified_ = true;
  notify({DataChange::FieldChanged, current_, -1, index});
}

// fieldByName runs first, so an unknown name throws even on a closed dataset; in Insert state the
// value is null.
Value CachedDataSet::savedValue(std::string_view fieldName) const {
  const Field& field = fieldByName(fieldName);
  if (!active() || current_ < 0 || state_ == DataSetState::Insert) return Value::MakeNull();
  return unpacked(current_)[std::size_t(field.index_)];
}

// Indices out of range give the shared null instead of throwing.
const Value& CachedDataSet::valueAt(int row, int field) const {
  if (!active() || row < 0 || row >= int(rows_.size()) || field < 0 || field >= int(active_.size())) return kNullValue;
  if (row == current_ && (state_ == DataSetState::Edit || state_ == DataSetState::Insert)) return buffer_[std::size_t(field)];
  return unpacked(row)[std::size_t(field)];
}

Field& CachedDataSet::field(int index) const {
  if (index < 0 || index >= int(active_.size())) throw DbError(name_ + ": Field index out of range");
  return *active_[std::size_t(index)];
}

// A field whose index_ is negative is treated as absent, as if the name were unknown.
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

// A handler may detach sources while the loop runs, so the loop goes over a copy and skips any
// source no longer in sources_.
void CachedDataSet::notify(const DataEvent& event) {
  if (sources_.empty()) return;
  const std::vector<DataSource*> sources = sources_;
  for (DataSource* source : sources)
    if (std::find(sources_.begin(), sources_.end(), source) != sources_.end()) source->notify(event);
}

// Setting the same state again raises no StateChanged notice.
void CachedDataSet::setState(DataSetState state) {
  if (state_ == state) return;
  state_ = state;
  notify({DataChange::StateChanged, current_});
}
