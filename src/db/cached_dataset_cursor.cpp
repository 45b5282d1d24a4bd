// The cursor of the cached dataset and its events: moves, edit, insert, post, cancel and
// delete, each raising its events in the order the header describes.
#include "db/cached_dataset.h"

#include <algorithm>

#include "db/data_source.h"
#include "db/db_error.h"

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
  afterMove(afterInsert);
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
  afterMove(afterCancel);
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
  afterMove(afterDelete);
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

void CachedDataSet::afterMove(const Event& handler) {
  if (handler) {
    handler(*this);
    if (!active()) return;
  }
  if (afterScroll) afterScroll(*this);
}
