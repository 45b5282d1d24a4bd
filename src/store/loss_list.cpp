/*
 * Builds the loss list's SELECT in a chosen order, reopens the list with it, reads one loss back
 * in a caller's unit of work, and asks for the highest loss number.
 */
#include "store/loss_list.h"

#include "store/schema.h"

// Every order reads the same columns; Date sorts by DATA, then by COMPONENTE within a day.
Select LossListQuery(LossOrder order) {
  // The three lists differ only in their order.
  Select select{"PERDAS", ColumnList(PerdasStoredFields()), {}, {}, {}};
  switch (order) {
    case LossOrder::Date: select.orderBy = {{"DATA"}, {"COMPONENTE"}}; break;
    case LossOrder::Component: select.orderBy = {{"COMPONENTE"}}; break;
    case LossOrder::Supplier: select.orderBy = {{"FORNECEDOR"}}; break;
  }
  return select;
}

std::string LossListSelect(LossOrder order) { return LossListQuery(order).text(); }

std::string StandardLossListSelect() { return LossListSelect(LossOrder::Date); }

// Opens in date order; the key is ESTACAO together with CODIGO.
LossList::LossList(SqlConnection& connection)
    : TableStore({"SQLDS_Perdas", "DSP_Perdas", "Perdas", "DS_Perdas"}, connection, StandardLossListSelect(),
                 UpdateMode::KeyOnly, {"ESTACAO", "CODIGO"}, "PERDAS", PerdasStoredFields()) {
  // The loss list shows its date as dd/mm/yy (the date edit takes it so).
  list().fieldByName("DATA").displayFormat = "dd/mm/yy";
}

void LossList::ReadInOrder(LossOrder order) {
  CachedDataSet& perdas = list();
  perdas.close();
  perdas.setSelect(LossListQuery(order));
  perdas.open();
}

std::optional<std::vector<Value>> LossList::ReadBack(UnitOfWork& unit, const std::string& station,
                                                    int64_t number) const {
  std::string columns;
  // The columns are the list's current field definitions, so the row read back lines up field by
  // field with the list; for example, ESTACAO, CODIGO, LOJA gives "select ESTACAO, CODIGO, LOJA
  // from PERDAS where ...".
  for (const FieldDef& field : list().fieldDefs()) columns += (columns.empty() ? "" : ", ") + field.name;
  return unit.firstRow("select " + columns + " from PERDAS where ESTACAO = ? and CODIGO = ?",
                       {Value::MakeText(station), Value::MakeInt(number)});
}

Value LossList::HighestNumber() {
  return connection_.connection().queryScalar("Select Max(CODIGO) as MAXCOD from PERDAS", {});
}
