#pragma once
// Thin driver over libfbclient's OO API: connection, transaction, statement.
// Every error is a DbError; every interface is released on every path.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>
#include "db/db_error.h"
#include "db/value.h"

// How the `Database` text is reached: "host:path" or "host/port:path" goes over TCP with
// the path as it stands; ":path" or a plain path (a single letter before the first colon
// is a drive: "C:\KESTRODA\TUTORIAL.BD") opens the local file with the embedded engine,
// paths under c:\kestroda\ mapped to the suite folder `suiteFolder`.
struct DatabaseTarget {
  bool remote = false;
  std::string host;        // remote only
  std::string port;        // remote only, may be empty
  std::string path;        // remote: as given; local: the real file path
  std::string attachText;  // what is handed to Firebird
};
DatabaseTarget ResolveDatabase(const std::string& databaseText, const std::string& suiteFolder);

struct ConnectParams {
  std::string database;
  std::string user = "SYSDBA";
  std::string password;
  std::string role;
  std::string charset = "WIN1252";
  int dialect = 3;
  // Folder-and-file of a client library to load instead of the system's libfbclient
  // (empty: the one the program is linked with).
  std::string clientLibrary;
  // The suite folder that local paths under c:\kestroda\ (the database, the client
  // library) are mapped to.
  std::string suiteFolder;
  int lockTimeoutSeconds = 10;
  // How long an attach may wait for the server before it gives up.
  int connectTimeoutSeconds = 10;
  // How long one request to a server over the network may take before it is broken off as
  // a lost connection (a server that stopped answering); 0: no limit.
  int requestTimeoutSeconds = 20;
  // Switches the database's forced writes (every page written through to the disk at each
  // commit) on or off at the attach, for good; only the database's owner or SYSDBA may.
  // Unset: the database keeps what it has.
  std::optional<bool> forcedWrites;
};

struct Column {
  std::string name;        // alias as the SELECT gives it, upper case for plain columns
  enum Type : uint8_t { Text, Integer, Double, Date, Timestamp, Blob } type = Text;
  int scale = 0;           // Integer only: 0 for SMALLINT/INTEGER/BIGINT, negative for NUMERIC
  unsigned width = 0;      // Text: characters (bytes in WIN1252)
  bool nullable = true;
  std::string relation;    // the table or view the column comes from; empty for an expression
  std::string origin;      // the column's own name in that relation; empty for an expression
};

class Transaction;
class Statement;
struct ValueView;

class Connection {
 public:
  Connection();
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  void connect(const ConnectParams& params);
  void disconnect();
  bool connected() const;
  const ConnectParams& params() const { return params_; }
  // The settings a later connect(params()) uses; the connection itself is not touched.
  void setParams(const ConnectParams& params) { params_ = params; }

  // Creates the database file (WIN1252 default character set, dialect 3) and leaves
  // this connection attached to it.
  void createDatabase(const ConnectParams& params);

  // Runs `body`, which works on this connection, connecting first when the connection is
  // down and its parameters are known. A lost connection is dropped, so the next use
  // connects anew, and reported as ConnectionLost; a body that only reads runs once more on
  // a new connection first (`readOnly`), so a server that came back is used transparently.
  template <typename Body>
  auto use(Body&& body, bool readOnly = false) -> decltype(body());
  // Breaks off, from another thread, a request that waits on a server that stopped
  // answering: the waiting call fails as a lost connection. Nothing when not connected.
  void abortFromAnotherThread();
  // The server as the user knows it: host (and port) of a remote database, else "local".
  std::string serverName() const;

  // Runs one statement in its own transaction and commits; the rows it touched.
  int64_t executeDirect(const std::string& sql, const std::vector<Value>& params = {});
  // Reads the first row of a SELECT in its own short transaction (nothing when there is
  // no row), connecting first when the connection is down, as use() does for a read.
  std::optional<std::vector<Value>> firstRow(const std::string& sql, const std::vector<Value>& params = {});
  // Its first column (a NULL value when there is no row).
  Value queryScalar(const std::string& sql, const std::vector<Value>& params = {});
  // Runs a script of statements ending in ';' (no procedure bodies), each committed.
  void executeScript(const std::string& script);

  // Whether the engine orders the texts of a table's column by byte value (a WIN1252, ASCII
  // or NONE column of the default collation): asked of the catalogue once per column while
  // the connection lasts. Not for a view's column (false). The connection must be up.
  bool ordersTextByByte(Transaction& transaction, const std::string& relation, const std::string& column);

  struct Impl;
  Impl& impl() const { return *impl_; }

 private:
  void attach(const ConnectParams& params, bool create);

  // The request under way is watched while the object lives (remote databases only).
  class WatchedRequest {
   public:
    explicit WatchedRequest(Connection& connection);
    ~WatchedRequest();
    WatchedRequest(const WatchedRequest&) = delete;
    WatchedRequest& operator=(const WatchedRequest&) = delete;

   private:
    Connection& connection_;
    bool watching_ = false;
  };

  std::unique_ptr<Impl> impl_;
  ConnectParams params_;
  // ordersTextByByte's answers, by "RELATION.COLUMN"; emptied at each attach.
  std::unordered_map<std::string, bool> byteOrderText_;
};

template <typename Body>
auto Connection::use(Body&& body, bool readOnly) -> decltype(body()) {
  for (int attempt = 0;; ++attempt) {
    try {
      if (!connected() && !params_.database.empty()) connect(params_);
      const WatchedRequest watched(*this);
      return body();
    } catch (const ConnectionLost&) {
      throw;
    } catch (const DbError& error) {
      if (!IsConnectionLost(error)) throw;
      disconnect();
      if (readOnly && attempt == 0) continue;
      throw ConnectionLost(serverName(), error);
    }
  }
}

// Whether the database of the connection writes its pages through to the disk at each
// commit (forced writes). Without them a power cut can lose committed work.
bool ForcedWritesOn(Connection& connection);

// Read committed, record version, wait with the connection's lock timeout. Rolled back
// when it goes out of scope without a commit.
class Transaction {
 public:
  explicit Transaction(Connection& connection);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  void commit();
  void rollback();
  bool active() const;

  struct Impl;
  Impl& impl() const { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};

class Statement {
 public:
  Statement(Connection& connection, Transaction& transaction, const std::string& sql);
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  const std::vector<Column>& columns() const;  // output columns (empty for non-SELECT)
  std::size_t parameterCount() const;

  // Runs a statement without a result set; the number of rows it inserted, updated or deleted.
  int64_t execute(const std::vector<Value>& params = {});
  // Opens the cursor of a SELECT.
  void open(const std::vector<Value>& params = {});
  // Reads the next row into `row` (resized to the column count); false after the last.
  bool fetch(std::vector<Value>& row);
  // The same with each value read in place in the statement's buffer (no copy of a text);
  // the views hold until the next fetch or close.
  bool fetch(std::vector<ValueView>& row);
  // Moves to the next row without reading its values (the engine's work alone, as the
  // benchmarks measure it); false after the last.
  bool skip();
  void close();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
