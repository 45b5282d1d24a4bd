/*
 * Keeps each DataSource in its dataset's list of sources and passes the dataset's events on to the
 * subscribed callbacks. setDataSet moves the source from one dataset's list to another's. The
 * dataset reaches notify and detach through friendship.
 */
#include "db/data_source.h"

#include <algorithm>

#include "db/cached_dataset.h"

DataSource::DataSource(std::string name, CachedDataSet* dataSet) : name_(std::move(name)) { setDataSet(dataSet); }

DataSource::~DataSource() { setDataSet(nullptr); }

void DataSource::setDataSet(CachedDataSet* dataSet) {
  // Rebinding to the same dataset does nothing, so observers get no repeated Opened or Closed.
  if (dataSet == dataSet_) return;
  if (dataSet_) {
    auto& list = dataSet_->sources_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
  }
  dataSet_ = dataSet;
  if (dataSet_) dataSet_->sources_.push_back(this);
  // Opened only when bound to a dataset whose active() is true; an unbound or inactive dataset
  // gives Closed.
  notify({dataSet_ && dataSet_->active() ? DataChange::Opened : DataChange::Closed});
}

void DataSource::detach() {
  // Clears only the pointer; the dataset's list of sources is left as it is.
  dataSet_ = nullptr;
  notify({DataChange::Closed});
}

int DataSource::subscribe(Observer observer) {
  observers_.push_back({nextId_, std::move(observer)});
  return nextId_++;
}

void DataSource::unsubscribe(int id) {
  observers_.erase(std::remove_if(observers_.begin(), observers_.end(), [id](const Entry& e) { return e.id == id; }),
                   observers_.end());
}

void DataSource::notify(const DataEvent& event) {
  // A copy: an observer may subscribe, unsubscribe or run operations that notify again.
  const std::vector<Entry> observers = observers_;
  for (const Entry& entry : observers) {
    // A callback unsubscribed earlier in this round is skipped. One subscribed during it waits for
    // the next notify.
    const bool stillThere = std::any_of(observers_.begin(), observers_.end(), [&](const Entry& e) { return e.id == entry.id; });
    if (stillThere && entry.observer) entry.observer(event);
  }
}
