#pragma once
// The cached (client) dataset: holds every row its provider fetched, a current row, an
// edit buffer and the log of changes not yet written back; raises its events in the order
// the loss rules rely on:
//   insert / append   pending edit finished; before-insert; before-scroll; the empty record
//                     appears (at the current row / at the end); after-insert; after-scroll
//   post              update-record; before-post; required check; stored in the cache;
//                     after-post
//   cancel of insert  before-scroll; the new record is dropped; after-cancel; after-scroll
//   cancel of edit    after-cancel
//   delete            before-scroll; deleted; after-delete; after-scroll
//                     (in Insert state delete is the cancel of the insert)
//   first/last/next/prior/moveBy/setRecNo
//                     pending edit finished; before-scroll; move; after-scroll. A move
//                     that stays on the same row (first on the first row, next on the
//                     last) finishes the pending edit but raises no scroll events.
//   locate/findKey/findNearest
//                     pending edit finished; before-scroll; move; after-scroll, also when
//                     the row found is the current one; nothing when no row is found.
//   open              after-scroll on the first row when there is one
//   close, refresh    none of the events; close drops a pending insert or edit, refresh
//                     and applyUpdates finish it first
// "Pending edit finished": posted (with its events) when a field was set, else cancelled.
// Handlers may run any operation on the same dataset, closing and reopening it included:
// the operation that raised the event then goes on only with what still makes sense (it
// never touches a row of the old cache; after-scroll is still raised while open).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>
#include "db/field.h"
#include "db/field_def.h"
#include "db/packed_row.h"
#include "db/provider.h"
#include "db/sql_order.h"
#include "db/value.h"

class DataSource;
struct DataEvent;

enum class DataSetState { Inactive, Browse, Edit, Insert };

struct LocateOptions {
  bool caseInsensitive = false;  // a-z and A-Z only
  bool partialKey = false;       // texts: the field begins with the value
};

// The objects of a chain refer to each other: declare them in the order SQL dataset,
// provider, cached dataset, data source, so that they go in the reverse order.
class CachedDataSet {
 public:
  using Event = std::function<void(CachedDataSet&)>;

  // `storedDefs`: the field definitions kept with the dataset. Open replaces them with the
  // columns the SELECT delivers, so they only give the fields before the first open, and,
  // in fixed-fields mode, which fields there are.
  explicit CachedDataSet(std::string name, std::vector<FieldDef> storedDefs = {});
  ~CachedDataSet();
  CachedDataSet(const CachedDataSet&) = delete;
  CachedDataSet& operator=(const CachedDataSet&) = delete;

  const std::string& name() const { return name_; }

  // --- the chain ---
  void setProvider(Provider* provider);
  Provider* provider() const { return provider_; }
  // The SELECT text of the SQL dataset behind the provider. Set only while closed
  // (DbError otherwise).
  const std::string& commandText() const;
  // Set only while closed (DbError otherwise), with the values of its '?' markers.
  void setCommandText(std::string text, std::vector<Value> params = {});
  // A SELECT given as data (its order is the key order); set only while closed.
  void setSelect(const Select& select);
  // Fixed fields: the fields are the stored definitions, whatever the SELECT returns;
  // other columns are not reachable, a missing one makes open fail with DbError. Each
  // field still takes type, width and scale from its column.
  void setFixedFields(bool fixed) { fixedFields_ = fixed; }

  // --- open and close ---
  // Runs the SELECT, fetches every row, first row current. Opening an open dataset does
  // nothing. On an error the dataset stays closed and the error goes to the caller.
  void open();
  // Drops the cache, a pending insert or edit and every change not applied. No events.
  void close();
  bool active() const { return state_ != DataSetState::Inactive; }

  // --- reading apart (a reader on a thread and a connection of its own) ---
  struct Fetched;
  // What a read of the rows needs, as values copied from the dataset's settings: a reader
  // on another thread works on this alone and never on the dataset.
  struct ReadSnapshot {
    std::string name;                    // the dataset's, for messages
    std::shared_ptr<const Query> query;  // what is read
    std::vector<FieldDef> storedDefs;    // the stored field definitions
    bool fixedFields = false;
    std::vector<std::string> keyNames;   // the provider's key columns, upper case
    std::size_t expectedRows = 0;        // the rows of the list's last read: room is made for as many
  };
  // The settings as they are now, with `query` (the dataset's own when none is given).
  // DbError without a provider.
  ReadSnapshot snapshot(std::shared_ptr<const Query> query = {}) const;
  // Reads every row `snapshot` describes on `connection` (which must be up) into a list of
  // its own, ordered as open orders them. Errors go to the caller. `eachRow` runs before
  // each row is kept; it may stop the read by throwing. The rows are packed into the blocks
  // of `store` (see takeSpareStore), which they take with them; a read that stops leaves
  // the blocks in `store` for the next one.
  static std::unique_ptr<Fetched> fetchApart(Connection& connection, const ReadSnapshot& snapshot, RowStore& store,
                                             const std::function<void()>& eachRow = {});
  // The same into blocks of its own.
  static std::unique_ptr<Fetched> fetchApart(Connection& connection, const ReadSnapshot& snapshot);
  // The blocks of the last list closed, for a read apart to pack its rows into.
  RowStore takeSpareStore();
  // Reloads an open cache with rows read apart, as refresh does (the current row stays by
  // key, no scroll event). False, and nothing changes, while a record is being edited,
  // changes wait in the log or the command text is not the one they were read with.
  bool refreshFetched(Fetched& fetched);
  // Opens with rows read apart, exactly as open would with them (events and all). The
  // command text must be the one they were read with (DbError otherwise). Open: nothing.
  void openFetched(Fetched& fetched);
  // Closes (when open) and opens again with rows read apart and the query they were read
  // with, as close, a new command text and openFetched would, the dataset's events and all;
  // but the data sources hear once that the rows are new, not that they went and came
  // back. The rows, their store and their key index are put in place whole: nothing is
  // done per row.
  void reopenFetched(Fetched& fetched);
  DataSetState state() const { return state_; }

  // --- navigation (DbError on a closed dataset) ---
  void first();
  void last();
  void next();   // on the last row: eof() becomes true, no move
  void prior();  // on the first row: bof() becomes true, no move
  void moveBy(int distance);
  bool eof() const { return eof_; }
  bool bof() const { return bof_; }
  bool isEmpty() const { return rows_.empty(); }
  // Rows in the cache (a record being inserted counts).
  int recordCount() const { return int(rows_.size()); }
  // 1-based number of the current row, 0 when empty.
  int recNo() const { return current_ + 1; }
  void setRecNo(int recNo);

  // Moves to the first row whose fields (names separated by ';', any case) equal the
  // values, searching from the first row. Texts given for non-text fields are parsed.
  bool locate(std::string_view fieldNames, const std::vector<Value>& values, LocateOptions options = {});
  // Key order: the order of the query the rows were read with (the columns of the ORDER BY
  // of a text written out whole).
  const std::vector<OrderColumn>& keyOrder() const { return keyOrder_; }
  // Moves to the row whose leading key fields equal the values (fewer values than key
  // columns compare the leading ones only). DbError when the text has no ORDER BY.
  bool findKey(const std::vector<Value>& values);
  // Moves to the first row, in key order, whose key is >= the values (the leading key
  // fields only), else to the last row in key order. Texts compare by CP1252 byte value,
  // NULL before any value, numbers by value, dates by moment. Binary search while the
  // rows are in key order (as fetched), a scan after changes put them out of order.
  void findNearest(const std::vector<Value>& values);

  // --- fields ---
  int fieldCount() const { return int(active_.size()); }
  Field& field(int index) const;
  // Case-insensitive ("Data", "Codigo"). DbError "Field 'X' not found" when there is none.
  Field& fieldByName(std::string_view name) const;
  Field* findField(std::string_view name) const;
  std::vector<FieldDef> fieldDefs() const;

  // --- editing ---
  // An empty dataset inserts instead (with the insert's events). In Edit or Insert: nothing.
  void edit();
  void insert();
  void append();
  // Browse: nothing. Required fields left null: DbError "Field 'X' must have a value", the
  // record stays in Edit or Insert.
  void post();
  void cancel();
  // Edit of a record whose post did not reach the server: marked as changed, so leaving it
  // posts it again and only a cancel drops what was typed.
  void editAgain();
  // DbError on an empty dataset.
  void deleteRecord();
  // A field was set since edit, insert or append.
  bool modified() const { return modified_; }
  // The current row's value of a field as the cache holds it, before the edit under way
  // (null in a record being inserted and on an empty dataset).
  Value savedValue(std::string_view fieldName) const;

  // --- change log and write-back ---
  // Inserted, changed and deleted rows not yet written back.
  int changeCount() const;
  // Writes the log back through the provider (see Provider::apply for `maxErrors`); a
  // pending edit is finished first. Applied rows leave the log, and so does every change the
  // server refused, so that no later write runs it again:
  //   a refused delete     puts its row back as fetched, where the key order places it (at
  //                        the end when the rows are out of order); the cursor stays on its row
  //   a refused insert or  of the current row: the row is held in edit with what was typed
  //   update               (modified, so leaving it posts it again and a cancel drops it; an
  //                        insert held so is a row the server does not hold, which a cancel
  //                        or delete removes); of another row: the row gets its fetched
  //                        values back (an inserted one goes)
  // Changes not tried (the errors went past `maxErrors`) stay in the log. Returns the number
  // of rows that failed. DbError only when the write cannot start or commit: the log then
  // stays as it was.
  int applyUpdates(int maxErrors);
  // Messages of the rows that failed in the last applyUpdates (or confirmWritten).
  const std::vector<std::string>& lastApplyErrors() const { return applyErrors_; }
  // The change of the current row that is still in the log (not yet on the server): an
  // Insert is a row the server does not hold.
  enum class PendingChange { None, Insert, Update };
  PendingChange currentRowPending() const;
  // The current row's own change that the last applyUpdates or confirmWritten saw refused
  // (the row is then held in edit with what was typed); None when it went through or the
  // current row had no change.
  PendingChange lastRefusedCurrent() const { return refusedCurrent_; }
  // Takes the current row's change out of the log: an inserted row goes, a changed one gets
  // its fetched values back. A pending edit is dropped first. Raises none of the events.
  void revertRecord();
  // Writing the log inside a unit of work that writes more than the log: the changes are
  // written in the caller's transaction and nothing leaves the log until the caller has
  // committed and confirms them. The dataset must not change in between.
  struct WrittenChange {
    RowChange::Kind kind = RowChange::Insert;
    std::vector<Value> current;   // Insert, Update: the values written
    std::vector<Value> original;  // Update, Delete: the values as fetched
    bool applied = false;
    bool refused = false;         // the server refused it (its message is among `messages`)
    bool currentRow = false;      // the change of the current row
  };
  struct WrittenChanges {
    std::vector<WrittenChange> changes;
    std::vector<std::string> messages;  // of the changes that failed
    bool abandoned = false;             // more errors than allowed: the caller rolls back
   private:
    friend class CachedDataSet;
    std::vector<int> rowOf;
  };
  WrittenChanges writeChangesIn(Connection& connection, Transaction& transaction, int maxErrors);
  // The transaction committed: the written changes and the refused ones leave the log, as
  // applyUpdates has them leave it.
  void confirmWritten(const WrittenChanges& written);
  // Puts `values` (every field, in order) into the current row as if fetched so: no change
  // is logged and no scroll event raised (a row read back after it was written).
  void replaceCurrentRow(const std::vector<Value>& values);
  // Re-runs the SELECT and reloads the cache, staying on the current row by key where it
  // still exists. DbError "Must apply updates before refreshing data" while the log holds
  // changes (a pending edit is finished first). Raises no scroll events.
  void refresh();

  // --- events ---
  Event beforeInsert, afterInsert, beforePost, afterPost, afterCancel, afterDelete, beforeScroll, afterScroll;

  // --- for grids and data sources ---
  // The value of any row (the edit buffer for the current row while editing). The
  // reference holds until the dataset moves, changes or reloads, or (for a row other than
  // the current one) until a few more rows are read this way: copy what must last longer.
  const Value& valueAt(int row, int field) const;
  // Moves to a 0-based row like setRecNo; a row picked while a new, untouched record is
  // shown counts as the list showed it.
  void moveTo(int row);
  // Bumped by every open, close and refresh: a handle to rows of an earlier cache is stale.
  uint64_t generation() const { return generation_; }

 private:
  friend class Field;
  friend class DataSource;

  // A row of the cache: its values packed in the dataset's row store.
  struct Row {
    const uint8_t* data = nullptr;
    int32_t change = -1;  // index into changes_, -1 when the row is as fetched
    bool unstored = false;  // an insert the server refused, held in edit: not on the server
  };
  struct Change {
    RowChange::Kind kind = RowChange::Insert;
    std::vector<Value> original;  // Update, Delete: the values as fetched
    bool live = true;             // false once applied or made void
  };
  // What one run of the SELECT gives, before any of it replaces the cache.
  struct Loaded {
    RowStore store;
    std::vector<Row> rows;
    std::vector<FieldDef> defs;
    std::vector<OrderColumn> order;
    std::vector<int> orderFields;
    int orderKnown = 0;  // as orderKnown_: 0 not looked at, 1 rows in key order, -1 not
  };

 public:
  // Rows read apart, waiting to be put in place by openFetched.
  struct Fetched {
    std::string text;
    std::shared_ptr<const Query> query;  // what was read
    std::size_t rowCount() const { return loaded.rows.size(); }

   private:
    friend class CachedDataSet;
    Loaded loaded;
  };

 private:
  // A row unpacked for readers that take values by reference.
  struct UnpackedRow {
    uint64_t generation = 0;
    const uint8_t* data = nullptr;
    std::vector<Value> values;
  };

  Loaded fetchCache() const;
  struct LoggedList;
  LoggedList collectChanges();
  void settleWritten(const std::vector<bool>& applied, const std::vector<bool>& refused, const std::vector<int>& rowOf);
  void putBackDeleted(const std::vector<Value>& values);
  void reloadKeepingRow(Loaded& loaded);
  static Loaded readRows(const ReadSnapshot& snapshot, RowStore& store,
                        const std::function<std::vector<Column>(const Provider::StartFn&, const Provider::SinkFn&)>& run);
  void openLoaded(Loaded& loaded);
  // Runs `handler` (when set) and then after-scroll, unless the handler closed the dataset.
  void afterMove(const Event& handler);
  void dropCache();
  bool applyLayout(std::vector<FieldDef> defs);
  void takeRows(Loaded& loaded);
  const uint8_t* pack(const std::vector<Value>& values);
  const std::vector<Value>& unpacked(int row) const;
  std::vector<Value> rowValues(int row) const;
  ValueView viewAt(int row, int field) const;
  void requireActive() const;
  const Value& currentValue(int index) const;
  void setCurrentValue(int index, Value value);
  void notify(const DataEvent& event);
  void setState(DataSetState state);
  void scroll(const std::function<int()>& target, bool always);
  bool checkBrowseMode();
  void insertRecord(bool atEnd);
  void storeBuffer();
  void removeRow(int at);
  void compactChanges();
  std::vector<Value> keyValues(const std::vector<Value>& values) const;
  int compareRowToKeys(int row, const std::vector<Value>& keys) const;
  int compareRows(int a, int b) const;
  bool rowsInKeyOrder();
  void checkOrderAround(int row);
  int nearestRow(const std::vector<Value>& keys, bool exact);

  std::string name_;
  Provider* provider_ = nullptr;
  std::vector<FieldDef> storedDefs_;
  bool fixedFields_ = false;

  std::vector<std::unique_ptr<Field>> allFields_;   // every field this dataset ever had
  std::vector<Field*> active_;                      // the fields of the cache, in order
  std::unordered_map<std::string, Field*> byName_;  // upper-cased name -> field

  std::vector<Row> rows_;
  RowStore store_;  // the values of rows_ (and of rows edited since, until the next load)
  // The store of the last cache closed: the next open packs its rows into those blocks, so
  // a re-read list allocates (and a close frees) nothing per row.
  mutable RowStore spare_;
  mutable std::size_t spareRows_ = 0;
  // References handed out by valueAt and Field::value: the current row and a few others,
  // each valid until the dataset moves, changes or reloads (or, for other rows, until
  // several more rows are read).
  mutable UnpackedRow currentUnpacked_;
  mutable UnpackedRow otherUnpacked_[8];
  mutable unsigned nextUnpacked_ = 0;
  std::vector<Change> changes_;
  int current_ = -1;
  bool bof_ = true, eof_ = true;
  DataSetState state_ = DataSetState::Inactive;
  std::vector<Value> buffer_;  // the current row being edited or inserted
  bool modified_ = false;
  uint64_t generation_ = 0;
  uint64_t rowsVersion_ = 0;  // bumped whenever rows are added or removed

  std::vector<OrderColumn> keyOrder_;
  std::vector<int> keyFields_;  // field indices of keyOrder_
  int orderKnown_ = 0;          // 0 unknown, 1 rows in key order, -1 out of order
  std::vector<std::string> applyErrors_;
  PendingChange refusedCurrent_ = PendingChange::None;
  std::vector<DataSource*> sources_;
};
