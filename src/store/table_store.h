#pragma once
// The base of the stores of one table: its chain, its list (the cached dataset the screens
// and rules move through) and its data source. A store reads its list with statements of
// its own (chain_.read, or connection_.connection().firstRow for one row).
#include <string>
#include <vector>

#include "db/sql_connection.h"
#include "db/table_chain.h"

class TableStore {
 public:
  TableStore(const TableStore&) = delete;
  TableStore& operator=(const TableStore&) = delete;

  CachedDataSet& list() { return chain_.data; }
  const CachedDataSet& list() const { return chain_.data; }
  // The list's data source (stores of tables shown in bound controls only).
  DataSource& source() { return *chain_.source; }

 protected:
  TableStore(const TableChain::Names& names, SqlConnection& connection, std::string commandText, UpdateMode mode,
             std::vector<std::string> keyFields, std::string table, std::vector<FieldDef> storedDefs = {})
      : connection_(connection),
        chain_(names, connection.driver(), std::move(commandText), mode, std::move(keyFields), std::move(table),
               std::move(storedDefs)) {}
  ~TableStore() = default;

  SqlConnection& connection_;
  TableChain chain_;
};
