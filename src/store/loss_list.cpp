#include "store/loss_list.h"

#include "store/schema.h"

std::string StandardLossListSelect() {
  return "select " + ColumnList(PerdasStoredFields()) + " from PERDAS ORDER BY DATA, COMPONENTE";
}

std::string LossListSelect(LossOrder order) {
  // The three texts differ only in their ORDER BY.
  const std::string standard = StandardLossListSelect();
  const std::string columns = standard.substr(0, standard.find("ORDER BY") + 9);
  switch (order) {
    case LossOrder::Date: return standard;
    case LossOrder::Component: return columns + "COMPONENTE";
    case LossOrder::Supplier: return columns + "FORNECEDOR";
  }
  return standard;
}

LossList::LossList(SqlConnection& connection)
    : TableStore({"SQLDS_Perdas", "DSP_Perdas", "Perdas", "DS_Perdas"}, connection, StandardLossListSelect(),
                 UpdateMode::KeyOnly, {"ESTACAO", "CODIGO"}, "PERDAS", PerdasStoredFields()) {
  // The loss list shows its date as dd/mm/yy (the date edit takes it so).
  list().fieldByName("DATA").displayFormat = "dd/mm/yy";
}

void LossList::ReadInOrder(LossOrder order) {
  CachedDataSet& perdas = list();
  perdas.close();
  perdas.setCommandText(LossListSelect(order));
  perdas.open();
}

void LossList::ShowInOrder(LossOrder order, CachedDataSet::Fetched& rows) {
  CachedDataSet& perdas = list();
  perdas.close();
  perdas.setCommandText(LossListSelect(order));
  perdas.openFetched(rows);
}

std::optional<std::vector<Value>> LossList::ReadBack(UnitOfWork& unit, const std::string& station,
                                                    int64_t number) const {
  std::string columns;
  for (const FieldDef& field : list().fieldDefs()) columns += (columns.empty() ? "" : ", ") + field.name;
  return unit.firstRow("select " + columns + " from PERDAS where ESTACAO = ? and CODIGO = ?",
                       {Value::MakeText(station), Value::MakeInt(number)});
}

Value LossList::HighestNumber() {
  return connection_.connection().queryScalar("Select Max(CODIGO) as MAXCOD from PERDAS", {});
}
