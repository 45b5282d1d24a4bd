#pragma once
// ESTACOES: the workstations of the suite (dataset Estacoes), and the one of a user.
#include <string>

#include "store/table_store.h"

class Stations : public TableStore {
 public:
  explicit Stations(SqlConnection& connection);

  // Reads the workstations of the user (upper-cased names compared).
  void ReadOfUser(const std::string& upperUserName);
};
