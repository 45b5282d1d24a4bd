#pragma once
// One unit of work: what one user action writes to several tables (a loss with its
// movement, balances and marks; a correction; a deletion), in one transaction on one
// connection, committed whole or not at all. Savepoints let a part that fails be undone
// while the rest stays. Every statement of the unit is counted as it starts, so a test can
// stop the process between any two of them and see what a restart finds.
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "db/connection.h"

class UnitOfWork {
 public:
  // Called before each statement with its number in the unit (0 first) and its text, and
  // before the commit with the number after the last statement and "COMMIT". Tests stop the
  // process there, or act as another workstation would.
  using StatementHook = std::function<void(int, const std::string&)>;

  // The hook, when given, must outlive the unit (it is the same for every run of a unit).
  UnitOfWork(Connection& connection, const StatementHook& beforeStatement = {});
  UnitOfWork(const UnitOfWork&) = delete;
  UnitOfWork& operator=(const UnitOfWork&) = delete;

  Connection& connection() { return connection_; }
  Transaction& transaction() { return transaction_; }

  // Counts a statement that another part runs in this unit's transaction.
  void step(const std::string& what);
  // Runs a statement; the rows it inserted, updated or deleted.
  int64_t execute(const std::string& sql, const std::vector<Value>& params = {});
  // The first row of a SELECT, none when it gives no row.
  std::optional<std::vector<Value>> firstRow(const std::string& sql, const std::vector<Value>& params = {});
  std::vector<std::vector<Value>> rows(const std::string& sql, const std::vector<Value>& params = {});

  void savepoint(const std::string& name);
  // Undoes what the unit wrote since the savepoint; the savepoint stays.
  void rollbackTo(const std::string& name);
  void commit();

 private:
  Connection& connection_;
  Transaction transaction_;
  const StatementHook* beforeStatement_;
  int statements_ = 0;
};

// Runs `body` in a unit of work on `connection` and commits it. When another workstation
// got to the same rows first (IsWriteConflict), the unit is rolled back and run again from
// its start after a short random pause, until `limit` has passed; the last conflict then
// goes to the caller. A lost connection is reported as Connection::use reports it. Returns
// how many times the unit was run again.
int RunUnitOfWork(Connection& connection, const std::function<void(UnitOfWork&)>& body,
                   const UnitOfWork::StatementHook& beforeStatement = {},
                   std::chrono::milliseconds limit = std::chrono::seconds(10));

// A short random pause (a few milliseconds) before a retried write, so that workstations
// that met on one row do not meet again at once.
void PauseBeforeRetry();
