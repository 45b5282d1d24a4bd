#include "db/table_chain.h"

#include "db/db_error.h"

std::string RefusalReasons(const CachedDataSet& dataSet) {
  std::string reasons;
  for (const std::string& message : dataSet.lastApplyErrors()) reasons += "\r" + message;
  return reasons;
}

void TableChain::read(std::string sql, std::vector<Value> params) {
  data.close();
  data.setCommandText(std::move(sql), std::move(params));
  data.open();
}

void TableChain::writeBack(const std::string& notStored) {
  // A change the server refused is held in edit; the refresh, which would post it again,
  // waits until it is given up or posted anew.
  if (data.applyUpdates(0) > 0) throw DbError(notStored + RefusalReasons(data));
  data.refresh();
}
