#pragma once
// COMPONEN as the loss entry reads it: the full record of one component (dataset
// Componentes, its 63 fields whatever the SELECT gives) found by its exact name, the list of
// every component's name for the choice list (dataset CompNome), and a component's name by
// its code.
#include <optional>
#include <string>

#include "store/table_store.h"

class ComponentRegister : public TableStore {
 public:
  explicit ComponentRegister(SqlConnection& connection);

  // The full record (the store's list).
  CachedDataSet& record() { return list(); }
  DataSource& recordSource() { return source(); }
  // Reads the record of the component of that name (the name compared by the engine).
  void ReadRecordNamed(const std::string& name);

  // Every component by name.
  CachedDataSet& names() { return names_.data; }
  DataSource& namesSource() { return *names_.source; }

  // COMPONENTE of the component with CODIGO `code`; none when there is no such component.
  std::optional<Value> NameOfCode(const Value& code);

 private:
  TableChain names_;
};
