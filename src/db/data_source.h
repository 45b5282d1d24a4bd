#pragma once
// The data source of a chain: tells bound widgets (edits, grids, navigators) about every
// move, change of a value, change of state, open and close of its cached dataset.
// Observers are plain callbacks, so the core stays free of any UI toolkit.
#include <functional>
#include <string>
#include <vector>

class CachedDataSet;

enum class DataChange {
  Opened,         // rows and fields are new: re-read everything (also after a refresh)
  Closed,         // no rows, no current record
  LayoutChanged,  // the field list differs from the one before (raised before Opened)
  Moved,          // `row` is the new current row (`previous` the one left)
  RowInserted,    // a row appeared at `row` (insert, append)
  RowRemoved,     // the row at `row` went (delete, cancel of an insert)
  RecordChanged,  // the values of `row` changed as a whole (post, cancel, edit started)
  FieldChanged,   // field `field` of the current row (`row`) got a new value
  StateChanged,   // Browse / Edit / Insert / Inactive
  UpdateRecord,   // about to post: bound edits write their pending text into the fields
};

struct DataEvent {
  DataChange kind;
  int row = -1;       // 0-based row index where it applies
  int previous = -1;  // Moved: the row left
  int field = -1;     // FieldChanged: the field index
};

class DataSource {
 public:
  using Observer = std::function<void(const DataEvent&)>;

  explicit DataSource(std::string name, CachedDataSet* dataSet = nullptr);
  ~DataSource();
  DataSource(const DataSource&) = delete;
  DataSource& operator=(const DataSource&) = delete;

  const std::string& name() const { return name_; }
  CachedDataSet* dataSet() const { return dataSet_; }
  // Binds to another dataset (nullptr: none); observers get Opened or Closed accordingly.
  void setDataSet(CachedDataSet* dataSet);

  // Bound edits put the dataset in Edit state by themselves when the user types.
  bool autoEdit = true;

  // Returns an id for unsubscribe. Observers may run operations on the dataset, and may
  // subscribe or unsubscribe while being notified.
  int subscribe(Observer observer);
  void unsubscribe(int id);

 private:
  friend class CachedDataSet;
  void notify(const DataEvent& event);
  void detach();  // the dataset goes away

  struct Entry {
    int id;
    Observer observer;
  };
  std::string name_;
  CachedDataSet* dataSet_ = nullptr;
  std::vector<Entry> observers_;
  int nextId_ = 1;
};
