/*
 * Reads and writes lot balances in ESTLOTE inside one unit of work. Find reads a lot with a row
 * lock and reports an update conflict as changedMeanwhile instead of throwing. LockInOrder uses
 * Find to lock a set of keys in sorted, de-duplicated order. WriteBalances updates a lot only
 * while its location and balances still equal the raw values Find read, so a lost race shows as
 * zero rows touched. ComponentOf turns a component name into its code and density.
 */
#include "stock/lot_stock.h"

#include <algorithm>

#include "stock/stock_quantity.h"

LotStock::Component LotStock::ComponentOf(const std::string& name, const std::string& dcb) {
  // These starting values are kept when no component has exactly this name.
  Component component{dcb, 0};
  // The name is compared whole and exactly (case counts): MOVEST keeps only 60 characters.
  const auto row = unit_.firstRow("select CODIGO, COMPONENTE, DENSIDADE from COMPONEN where COMPONENTE = ?",
                                  {Value::MakeText(name)});
  // Only a name equal byte for byte is accepted, whatever the database's own comparison matched.
  if (row && TextOrEmpty((*row)[1]) == name) {
    component.code = TextOrEmpty((*row)[0]);
    component.density = StockAmount((*row)[2]);
  }
  return component;
}

LotStock::Found LotStock::Find(const std::string& componentCode, const std::string& lot, const std::string& supplier,
                               const std::string& location) {
  std::optional<std::vector<Value>> row;
  try {
    row = unit_.firstRow(
        "select DESCRICAO, LOTE, FORNECEDOR, LABORATORIO, UNIDADE, SALDOCORRENTE, SALDOPREVISTO from ESTLOTE "
        "where CODIGO = ? and LOTE = ? and FORNECEDOR = ? and LABORATORIO = ? with lock",
        {Value::MakeText(componentCode), Value::MakeText(lot), Value::MakeText(supplier), Value::MakeText(location)});
  } catch (const DbError& error) {
    // A lost connection, and any error other than an update conflict, goes to the caller; an
    // update conflict means another workstation holds the row.
    if (IsConnectionLost(error) || !IsUpdateConflict(error)) throw;
    return {std::nullopt, true};
  }
  if (!row) return {};
  Lot found;
  found.description = TextOrEmpty((*row)[0]);
  found.lot = TextOrEmpty((*row)[1]);
  found.supplier = TextOrEmpty((*row)[2]);
  // The location and the balances are also kept as raw Values, so WriteBalances compares them
  // exactly as read, nulls included.
  found.location = (*row)[3];
  found.unit = TextOrEmpty((*row)[4]);
  found.currentRead = (*row)[5];
  found.expectedRead = (*row)[6];
  found.current = StockAmount(found.currentRead);
  found.expected = StockAmount(found.expectedRead);
  return {found, false};
}

bool LotStock::LockInOrder(std::vector<Key> keys, std::chrono::steady_clock::time_point deadline) {
  // Sorting gives every caller the same order; unique drops duplicates, so each lot is locked
  // once.
  std::sort(keys.begin(), keys.end());
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
  for (const Key& key : keys)
    while (Find(key.code, key.lot, key.supplier, key.location).changedMeanwhile)
      if (std::chrono::steady_clock::now() >= deadline) return false;
  return true;
}

LotStock::WriteOutcome LotStock::WriteBalances(const Lot& lot, int64_t current, int64_t expected) {
  int64_t touched = 0;
  try {
    touched = unit_.execute(
        "update ESTLOTE set SALDOCORRENTE = ?, SALDOPREVISTO = ? where DESCRICAO = ? and LOTE = ? and "
        "FORNECEDOR = ? and LABORATORIO is not distinct from ? and SALDOCORRENTE is not distinct from ? and "
        "SALDOPREVISTO is not distinct from ?",
        {StockValue(current), StockValue(expected), Value::MakeText(lot.description), Value::MakeText(lot.lot),
         Value::MakeText(lot.supplier), lot.location, lot.currentRead, lot.expectedRead});
  } catch (const DbError& error) {
    if (IsConnectionLost(error)) throw;
    // Written by another workstation while this one waited for the lot: read it again.
    if (IsUpdateConflict(error)) return {Write::ChangedMeanwhile, {}};
    // A deadlock goes to the unit, which runs again from its start.
    if (IsWriteConflict(error)) throw;
    return {Write::Refused, error.what()};
  }
  // No row still had the values read: another workstation changed the lot in between, and the
  // caller reads it again.
  if (touched == 0) return {Write::ChangedMeanwhile, {}};
  return {Write::Written, {}};
}
