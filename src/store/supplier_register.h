#pragma once
// FORNECED as the supplier choice reads it (dataset Forneced): the suppliers whose trade
// name begins with a text, or every supplier, in trade-name order.
#include <string>

#include "store/table_store.h"

class SupplierRegister : public TableStore {
 public:
  explicit SupplierRegister(SqlConnection& connection);

  // The trade name is a value, not a pattern.
  void ReadStartingWith(const std::string& tradeName);
  void ReadAll();
};
