#pragma once
// ESTLOTE as the lot choice reads it (dataset EstLote, source DS_EstLote): the lots of a
// component, or one lot of it. A balance written through the list is written only over the
// balances that were read.
#include <string>

#include "store/table_store.h"

class LotList : public TableStore {
 public:
  explicit LotList(SqlConnection& connection);

  // The lots of the component of that description.
  void ReadLotsOf(const std::string& description);
  // The lot `lot` of the component of that description.
  void ReadLot(const std::string& description, const std::string& lot);

 private:
  void AfterPost(CachedDataSet& dataSet);
};
