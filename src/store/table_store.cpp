/*
 * Reads one row in a transaction of its own, committed after the statement closes; no row gives an
 * empty vector.
 */
#include "store/table_store.h"

std::vector<Value> TableStore::firstRow(const std::string& sql, const std::vector<Value>& params) {
  Connection& connection = connection_.connection();
  Transaction transaction(connection);
  Statement statement(connection, transaction, sql);
  statement.open(params);
  std::vector<Value> row;
  if (!statement.fetch(row)) row.clear();
  statement.close();
  transaction.commit();
  return row;
}
