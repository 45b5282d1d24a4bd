/*
 * Deletes every PERDAS row without lot, supplier or component in one unit of work, giving back
 * each row's write-down first; the select and the delete share one where clause, so they cover the
 * same rows.
 */
#include "stock/incomplete_losses.h"

#include "store/schema.h"
#include "db/unit_of_work.h"
#include "stock/give_back.h"
#include "stock/loss_snapshot.h"

namespace {

const char* const kIncomplete = " from perdas where (lote is null) or (fornecedor is null) or (componente is null)";

}  // namespace

void DeleteIncompleteLosses(Connection& connection) {
  const std::vector<FieldDef> fields = PerdasStoredFields();
  RunUnitOfWork(connection, [&](UnitOfWork& unit) {
    std::vector<std::string> trace;
    for (const std::vector<Value>& row : unit.rows("select " + ColumnList(fields) + kIncomplete))
      GiveBackWriteDowns(unit, LossSnapshot::FromRow(fields, row), trace);
    unit.execute(std::string("Delete") + kIncomplete);
  });
}
