#pragma once
// USUARIOS: the suite's users with their encoded passwords and access (dataset Usuarios).
#include "store/table_store.h"

class Users : public TableStore {
 public:
  explicit Users(SqlConnection& connection);
};
