#pragma once
// The provider of a chain: runs the SQL dataset's SELECT for the cached dataset and writes
// the cached changes back to the table.
#include <functional>
#include <string>
#include <vector>
#include "db/connection.h"
#include "db/field_def.h"
#include "db/packed_row.h"
#include "db/select.h"
#include "db/sql_dataset.h"
#include "db/value.h"

enum class UpdateMode {
  KeyOnly,     // updates and deletes find the row by its key columns
  AllColumns,  // updates and deletes compare every column (blobs excepted) with its fetched value
};

// One pending change of a cached dataset, as the provider writes it.
struct RowChange {
  enum Kind { Insert, Update, Delete } kind = Insert;
  const std::vector<Value>* current = nullptr;   // Insert, Update: the values now
  const std::vector<Value>* original = nullptr;  // Update, Delete: the values as fetched
};

struct ApplyResult {
  int errors = 0;
  std::vector<bool> applied;        // per change, true when it is now on the server
  std::vector<std::string> messages;  // one per failed change, in order
  std::vector<bool> refused;        // per change, true when the server refused it (its message is
                                    // among `messages`); a change not tried is neither
  // The errors went past the limit: nothing counts as applied and the transaction must be
  // rolled back (apply does it; a caller of applyIn does it itself).
  bool abandoned = false;
};

// The message a write that found no row gives (the all-columns WHERE misses a row changed
// meanwhile by another user; the key-only WHERE misses a deleted one).
extern const char* const kRecordChangedMessage;

class Provider {
 public:
  Provider(std::string name, SqlDataSet& dataSet, UpdateMode mode = UpdateMode::KeyOnly,
           std::vector<std::string> keyFields = {}, std::string tableName = {})
      : name_(std::move(name)), dataSet_(&dataSet), mode_(mode), keyFields_(std::move(keyFields)),
        tableName_(std::move(tableName)) {}
  Provider(const Provider&) = delete;
  Provider& operator=(const Provider&) = delete;

  const std::string& name() const { return name_; }
  SqlDataSet& dataSet() const { return *dataSet_; }

  UpdateMode updateMode() const { return mode_; }
  // Columns that identify a row (upper case). When empty, the fields' key marks are used,
  // and failing those the table's primary key.
  const std::vector<std::string>& keyFields() const { return keyFields_; }
  // The table written to: the one given, else the table after FROM in the command text.
  std::string tableName() const;

  // Runs the current SELECT with the SQL dataset's parameters bound to its '?' markers in
  // one short read-committed transaction, connecting first if
  // the connection is down, and hands each row to `sink`, which may move the values out.
  // Returns the columns of the result.
  std::vector<Column> fetch(const std::function<void(std::vector<Value>&)>& sink);

  // A column the caller puts the rows in order by (0-based in the result).
  struct SortColumn {
    int column = 0;
    bool descending = false;
  };
  using StartFn = std::function<void(const std::vector<Column>&, const std::vector<SortColumn>&)>;
  // A row read in place in the driver's buffer, valid until the next row.
  using SinkFn = std::function<void(const std::vector<ValueView>&)>;
  // Like fetch, for a caller that puts the rows in order itself: when the text ends in an
  // ORDER BY of plain columns of the result whose order is reproducible without the engine
  // (numbers, dates, timestamps, texts of a WIN1252, ASCII or NONE column of the default
  // byte-order collation), the SELECT runs without that clause and `start` gets those
  // columns; otherwise the engine sorts and the list is empty. `start` is called once,
  // with the columns, before the first row.
  std::vector<Column> fetchUnsorted(
      const std::function<void(const std::vector<Column>&, const std::vector<SortColumn>&)>& start,
      const SinkFn& sink);
  // The same for a reader apart from the SQL dataset: `query` on `connection` (which must be
  // up), read once. Needs no provider, so a thread of its own may run it on a connection of
  // its own. A sink may stop the read by throwing; the read is then rolled back.
  static std::vector<Column> fetchUnsortedOn(
      Connection& connection, const Query& query,
      const std::function<void(const std::vector<Column>&, const std::vector<SortColumn>&)>& start,
      const SinkFn& sink);

  // Writes the changes in one read-committed transaction with bound parameters. A write
  // that the server refuses or that touches no row is an error. When the errors exceed
  // `maxErrors` (0: the first error; -1: never) the transaction is rolled back and nothing
  // counts as applied; otherwise it is committed and the failed changes stay unapplied.
  ApplyResult apply(const std::vector<FieldDef>& fields, const std::vector<RowChange>& changes, int maxErrors);

  // The same inside a transaction the caller holds and commits (a unit of work that writes
  // more than the log): nothing is committed or rolled back here.
  ApplyResult applyIn(Connection& connection, Transaction& transaction, const std::vector<FieldDef>& fields,
                      const std::vector<RowChange>& changes, int maxErrors);

  // The statement one change is written with and its parameters (for tests and traces).
  struct Sql {
    std::string text;
    std::vector<Value> params;
  };
  Sql buildSql(const std::vector<FieldDef>& fields, const std::vector<std::string>& keys, const RowChange& change) const;

 private:
  ApplyResult applyOn(Connection& connection, const std::vector<FieldDef>& fields,
                      const std::vector<RowChange>& changes, int maxErrors);
  static std::vector<SortColumn> sortableColumns(Connection& connection, Transaction& transaction, const Query& query,
                                                 const std::vector<Column>& columns);
  std::vector<std::string> keysFor(const std::vector<FieldDef>& fields, Transaction* transaction) const;

  std::string name_;
  SqlDataSet* dataSet_;
  UpdateMode mode_;
  std::vector<std::string> keyFields_;
  std::string tableName_;
};
