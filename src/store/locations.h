#pragma once
// TABLAB: the places stock is kept in (dataset TabLab), in name order.
#include "store/table_store.h"

class Locations : public TableStore {
 public:
  explicit Locations(SqlConnection& connection);
};
