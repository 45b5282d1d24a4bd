#pragma once
// One table's chain as the screens and rules use it: the SQL dataset that reads it, the
// provider that writes the cached changes back, the cached dataset, and (for a table shown
// in bound controls) the data source. Each part keeps the name the suite knows it by.
#include <optional>
#include <string>
#include <vector>

#include "db/cached_dataset.h"
#include "db/data_source.h"
#include "db/provider.h"
#include "db/sql_dataset.h"

// What the server said of the changes it refused in the last write-back of `dataSet`, one
// line each, every line starting with a line break.
std::string RefusalReasons(const CachedDataSet& dataSet);

struct TableChain {
  // The parts' names; an empty `source` makes a chain without a data source.
  struct Names {
    std::string select, provider, data, source;
  };
  // `storedDefs`: the fields the cached dataset keeps whatever the SELECT returns (none:
  // the SELECT's columns).
  TableChain(const Names& names, Connection* connection, std::string commandText, UpdateMode mode,
             std::vector<std::string> keyFields, std::string table, std::vector<FieldDef> storedDefs = {})
      : select(names.select, connection, std::move(commandText)),
        provider(names.provider, select, mode, std::move(keyFields), std::move(table)),
        data(names.data, std::move(storedDefs)) {
    data.setProvider(&provider);
    if (!names.source.empty()) source.emplace(names.source, &data);
  }
  TableChain(const TableChain&) = delete;
  TableChain& operator=(const TableChain&) = delete;

  // Closes the data, gives it `sql` with `params` and opens it.
  void read(std::string sql, std::vector<Value> params = {});
  // Writes the cached changes back (none may be refused) and reads the data again; a
  // refusal raises DbError with `notStored` and the server's reasons.
  void writeBack(const std::string& notStored);

  SqlDataSet select;
  Provider provider;
  CachedDataSet data;
  std::optional<DataSource> source;
};
