#include "store/lot_list.h"

#include "db/db_error.h"
#include "platform/messages.h"
#include "store/schema.h"

LotList::LotList(SqlConnection& connection)
    // A lot's balances are written only over the balances that were read, so two
    // workstations writing down the same lot never overwrite each other's subtraction.
    : TableStore({"SQLDS_EstLote", "DSP_Estlote", "EstLote", "DS_EstLote"}, connection,
                 "select " + ColumnList(EstLoteColumns()) + " from ESTLOTE", UpdateMode::KeyOnly,
                 {"DESCRICAO", "LOTE", "FORNECEDOR", "LABORATORIO", "SALDOPREVISTO", "SALDOCORRENTE"}, "ESTLOTE") {
  list().afterPost = [this](CachedDataSet& d) { AfterPost(d); };
}

void LotList::ReadLotsOf(const std::string& description) {
  chain_.read("Select " + LotColumnList() + " from ESTLOTE where DESCRICAO = ?", {Value::MakeText(description)});
}

void LotList::ReadLot(const std::string& description, const std::string& lot) {
  chain_.read("Select " + LotColumnList() + " from ESTLOTE where DESCRICAO = ? and LOTE = ?",
              {Value::MakeText(description), Value::MakeText(lot)});
}

void LotList::AfterPost(CachedDataSet& dataSet) {
  try {
    if (dataSet.applyUpdates(-1) > 0) {
      // Balances are never typed: the refused row goes back as read.
      const std::vector<std::string> refusals = dataSet.lastApplyErrors();
      dataSet.revertRecord();
      throw DbError(refusals.empty() ? "" : refusals.front());
    }
    dataSet.refresh();
  } catch (const std::exception&) {
    ShowMessage(
        "N\343o foi poss\355vel salvar a baixa feita na tabela ESTLOTE.\rErro nos comandos: "
        "EstLote.ApplyUpdates(-1); EstLote.refresh;");
  }
}
