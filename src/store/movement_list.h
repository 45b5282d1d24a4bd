#pragma once
// MOVEST as a list (dataset Movest): a movement posted through it is written at once.
#include "store/table_store.h"

class MovementList : public TableStore {
 public:
  explicit MovementList(SqlConnection& connection);
};
