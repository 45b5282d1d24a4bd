#include "stock/loss_posting.h"

#include <optional>

#include "store/data_module.h"
#include "stock/give_back.h"
#include "stock/loss_snapshot.h"
#include "stock/stock_quantity.h"
#include "stock/stock_write_down.h"

namespace {

std::vector<Value> CurrentValues(const CachedDataSet& list) {
  std::vector<Value> values;
  for (int i = 0; i < list.fieldCount(); ++i) values.push_back(list.field(i).value());
  return values;
}

}  // namespace

void LossPosting::StorePost() {
  CachedDataSet& list = dm_.losses.list();
  std::optional<StockWriteDown::Busy> busy;
  if (writeDown_) busy.emplace(*writeDown_);
  const std::vector<FieldDef> fields = list.fieldDefs();
  Connection& connection = *dm_.stockDb.driver();
  CachedDataSet::WrittenChanges written;
  WriteDownReport report;
  std::optional<std::vector<Value>> stored;
  unitsRetried_ += RunUnitOfWork(
      connection,
      [&](UnitOfWork& unit) {
        report = {};
        stored.reset();
        unit.step("write the loss list's changes");
        written = list.writeChangesIn(connection, unit.transaction(), -1);
        // The current loss as written now, and as it was stored before this post.
        std::optional<LossSnapshot> loss, before;
        bool changed = false;
        for (const CachedDataSet::WrittenChange& change : written.changes) {
          if (!change.currentRow) continue;
          changed = true;
          if (!change.applied) return;  // refused: the caller tells it; the others' changes stay
          loss = LossSnapshot::FromRow(fields, change.current);
          if (change.kind == RowChange::Update) before = LossSnapshot::FromRow(fields, change.original);
        }
        // Posted unchanged: the loss as it stands (its write-down is found, or made now).
        if (!changed) loss = before = LossSnapshot::FromRow(fields, CurrentValues(list));
        if (!loss || loss->number.empty() || loss->station.empty()) return;
        // The posted loss as the server now holds it; read before the write-down, whose
        // last statements are the ones other workstations wait for.
        stored = dm_.losses.ReadBack(unit, loss->station, std::stoll(loss->number));
        // An error the write-down does not expect stops the whole unit: a correction must never
        // be stored without the give-back of what its earlier values took.
        if (!writeDown_) return;
        report = writeDown_->Run(unit, *loss, before ? &*before : nullptr);
        if (!report.cutQuantity) return;
        unit.execute("update PERDAS set QUANTIDADE = ? where ESTACAO = ? and CODIGO = ?",
                     {StockValue(*report.cutQuantity), Value::MakeText(loss->station),
                      Value::MakeInt(std::stoll(loss->number))});
        for (std::size_t i = 0; i < fields.size() && stored; ++i)
          if (fields[i].name == "QUANTIDADE") (*stored)[i] = StockValue(*report.cutQuantity);
      },
      beforeStatement_);
  list.confirmWritten(written);
  if (stored && list.currentRowPending() == CachedDataSet::PendingChange::None) list.replaceCurrentRow(*stored);
  if (writeDown_) writeDown_->Report(report);
  busy.reset();
  if (listChanged_) listChanged_();
}

void LossPosting::StoreDelete() {
  CachedDataSet& list = dm_.losses.list();
  const std::vector<FieldDef> fields = list.fieldDefs();
  Connection& connection = *dm_.stockDb.driver();
  CachedDataSet::WrittenChanges written;
  unitsRetried_ += RunUnitOfWork(
      connection,
      [&](UnitOfWork& unit) {
        unit.step("write the loss list's changes");
        written = list.writeChangesIn(connection, unit.transaction(), -1);
        std::vector<std::string> trace;
        for (const CachedDataSet::WrittenChange& change : written.changes)
          if (change.kind == RowChange::Delete && change.applied)
            GiveBackWriteDowns(unit, LossSnapshot::FromRow(fields, change.original), trace);
      },
      beforeStatement_);
  list.confirmWritten(written);
  if (listChanged_) listChanged_();
}
