#pragma once
// PERDAS as the loss screen shows it: the loss list (dataset Perdas, source DS_Perdas) in
// one of three orders, one loss read back as stored, and the highest loss number stored.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "db/select.h"
#include "db/unit_of_work.h"
#include "store/table_store.h"

enum class LossOrder { Date, Component, Supplier };

// The standard text of the loss list, the one a return to an incomplete loss reloads.
std::string StandardLossListSelect();
// The loss list in an order, as data, and its text.
Select LossListQuery(LossOrder order);
std::string LossListSelect(LossOrder order);

class LossList : public TableStore {
 public:
  explicit LossList(SqlConnection& connection);

  // The list read anew in `order`.
  void ReadInOrder(LossOrder order);
  // The loss of `station` numbered `number` as the server now holds it, in the list's
  // fields, read in `unit`; none when it is not there.
  std::optional<std::vector<Value>> ReadBack(UnitOfWork& unit, const std::string& station, int64_t number) const;
  // Max(CODIGO) over every station's losses; NULL on an empty table.
  Value HighestNumber();
};
