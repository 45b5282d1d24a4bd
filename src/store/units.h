#pragma once
// UNIDADES: the units of measure a loss may be given in (dataset Unidades), in name order.
#include "store/table_store.h"

class Units : public TableStore {
 public:
  explicit Units(SqlConnection& connection);
};
