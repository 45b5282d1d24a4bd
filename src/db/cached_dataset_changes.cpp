// The change log of the cached dataset: the rows inserted, changed and deleted since they
// were read, their write-back through the provider and what a refused write leaves.
#include "db/cached_dataset.h"

#include <algorithm>

#include "db/data_source.h"
#include "db/db_error.h"

int CachedDataSet::changeCount() const {
  int count = 0;
  for (const Change& change : changes_)
    if (change.live) ++count;
  return count;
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
