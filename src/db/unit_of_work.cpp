/*
 * Runs one user action's statements in its own transaction, counting each one through step so the
 * hook sees its number before it runs. RunUnitOfWork builds a fresh unit for each run. On a write
 * conflict it pauses and runs the whole body again until its deadline, then passes the last error
 * on.
 */
#include "db/unit_of_work.h"

#include <random>
#include <thread>

// An empty hook is stored as a null pointer, so neither step nor commit calls it.
UnitOfWork::UnitOfWork(Connection& connection, const StatementHook& beforeStatement)
    : connection_(connection), transaction_(connection), beforeStatement_(beforeStatement ? &beforeStatement : nullptr) {}

// The hook receives the number before it is incremented, so the first statement is 0.
void UnitOfWork::step(const std::string& what) {
  if (beforeStatement_) (*beforeStatement_)(statements_, what);
  ++statements_;
}

int64_t UnitOfWork::execute(const std::string& sql, const std::vector<Value>& params) {
  step(sql);
  // Every call prepares its own statement, which is freed when the call returns.
  Statement statement(connection_, transaction_, sql);
  return statement.execute(params);
}

std::optional<std::vector<Value>> UnitOfWork::firstRow(const std::string& sql, const std::vector<Value>& params) {
  step(sql);
  Statement statement(connection_, transaction_, sql);
  statement.open(params);
  std::vector<Value> row;
  const bool found = statement.fetch(row);
  statement.close();
  if (!found) return std::nullopt;
  return row;
}

std::vector<std::vector<Value>> UnitOfWork::rows(const std::string& sql, const std::vector<Value>& params) {
  step(sql);
  Statement statement(connection_, transaction_, sql);
  statement.open(params);
  std::vector<std::vector<Value>> all;
  std::vector<Value> row;
  while (statement.fetch(row)) all.push_back(row);
  statement.close();
  return all;
}

void UnitOfWork::savepoint(const std::string& name) { execute("SAVEPOINT " + name); }

void UnitOfWork::rollbackTo(const std::string& name) { execute("ROLLBACK TO SAVEPOINT " + name); }

void UnitOfWork::commit() {
  // The hook gets the count after the last statement; the commit itself is not counted.
  if (beforeStatement_) (*beforeStatement_)(statements_, "COMMIT");
  transaction_.commit();
}

void PauseBeforeRetry() {
  // Each thread seeds its own generator once. The pause is 1000 to 14999 microseconds, about 1 to
  // 15 ms.
  thread_local std::minstd_rand random(std::random_device{}());
  std::this_thread::sleep_for(std::chrono::microseconds(1000 + random() % 14000));
}

int RunUnitOfWork(Connection& connection, const std::function<void(UnitOfWork&)>& body,
                   const UnitOfWork::StatementHook& beforeStatement, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (int retried = 0;; ++retried) {
    try {
      // Each run is one request as a frozen server is watched for.
      connection.use([&] {
        UnitOfWork unit(connection, beforeStatement);
        body(unit);
        unit.commit();
      });
      // Returns 0 when the first run commits.
      return retried;
    } catch (const DbError& error) {
      // A conflict within the deadline falls through to the pause and a new run. Any other error,
      // a lost connection or a passed deadline is rethrown.
      if (!IsWriteConflict(error) || IsConnectionLost(error) || std::chrono::steady_clock::now() >= deadline) throw;
    }
    PauseBeforeRetry();
  }
}
