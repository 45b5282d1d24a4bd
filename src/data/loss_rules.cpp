#include "data/loss_rules.h"

#include <optional>

#include "app/app_state.h"
#include "data/UDM.h"
#include "data/loss_view.h"
#include "platform/dates.h"
#include "platform/messages.h"
#include "stock/write_down.h"

const char* const kMessage2 = "(2) Favor cadastrar todos os dados necess\341rios.";
const char* const kMessage3 =
    "(3) Favor cadastrar todos os dados necess\341rios: Data, Lote, Fornecedor, Componente, Quantidade, "
    "Unidade, Motivo e DCB.";
const char* const kMessage4 = "(4) Favor cadastrar todos os dados necess\341rios.";
const char* const kMessage5 =
    "(5) Favor cadastrar todos os dados necess\341rios: Data, Lote, Fornecedor, Componente, Quantidade, "
    "Unidade, Motivo e DCB.";

namespace {

LossView* view = nullptr;

// The post under way stores a new loss (not a change to a stored one).
bool postingNewLoss = false;

// The fields that make a loss complete, in the order they are checked.
const char* const kRequiredForCompleteness[] = {"DATA", "LOTE", "FORNECEDOR", "COMPONENTE",
                                                "QUANTIDADE", "UNIDADE", "MOTIVO", "DCB"};

CachedDataSet& Perdas() { return DM->Perdas; }

// The highest loss number over all stations; 0 for an empty table or an unreadable value.
int64_t HighestLossCode() {
  CachedDataSet& query = DM->SQLQuery1;
  query.close();
  query.setCommandText("Select Max(CODIGO) as MAXCOD from PERDAS");
  query.open();
  int64_t highest = 0;
  try {
    highest = query.fieldByName("MAXCOD").asInteger();
  } catch (const std::exception&) {
    highest = 0;
  }
  query.close();
  return highest;
}

// Writes the pending changes of the list; a loss the server refuses stays in the screen.
bool ApplyLosses() {
  CachedDataSet& perdas = Perdas();
  if (perdas.applyUpdates(-1) == 0) return true;
  std::string reason;
  for (const std::string& message : perdas.lastApplyErrors()) reason += "\r" + message;
  ShowMessage("A perda n\343o p\364de ser gravada no servidor." + reason +
              "\rOs dados digitados continuam na tela: confira-os e grave novamente.");
  return false;
}

}  // namespace

void BindLossRules(TDM& dm, LossView* lossView) {
  view = lossView;
  postingNewLoss = false;
  CachedDataSet& perdas = dm.Perdas;
  perdas.beforeInsert = [](CachedDataSet&) { PerdasBeforeInsert(); };
  perdas.afterInsert = [](CachedDataSet&) { PerdasAfterInsert(); };
  perdas.beforePost = [](CachedDataSet&) { PerdasBeforePost(); };
  perdas.afterPost = [](CachedDataSet&) { PerdasAfterPost(); };
  perdas.afterCancel = [](CachedDataSet&) { PerdasAfterCancel(); };
  perdas.afterDelete = [](CachedDataSet&) { PerdasAfterDelete(); };
  perdas.beforeScroll = [](CachedDataSet&) { PerdasBeforeScroll(); };
  perdas.afterScroll = [](CachedDataSet&) { PerdasAfterScroll(); };
}

void CheckLossComplete(const std::string& message) {
  AppState.ReturnDate.clear();
  AppState.ReturnComponent.clear();
  AppState.IncompleteFound = false;
  if (!AppState.ControlledComponent || AppState.RecordDiscarded) return;

  bool complete = true;
  for (const char* name : kRequiredForCompleteness) {
    if (Perdas().fieldByName(name).asText().empty()) {
      complete = false;
      break;
    }
  }
  if (complete) return;

  ShowMessage(message);
  if (view) {
    AppState.ReturnDate = view->DateEditText();
    AppState.ReturnComponent = view->ComponentEditText();
  }
  AppState.IncompleteFound = true;
}

void PerdasBeforeInsert() { CheckLossComplete(kMessage4); }
void PerdasBeforeScroll() { CheckLossComplete(kMessage5); }
void PerdasAfterScroll() { CheckLossComplete(kMessage3); }

void PerdasAfterInsert() {
  if (AppState.IncompleteFound) {
    // The reload drops the new empty record: the insert is undone.
    ReturnToIncompleteLoss();
    return;
  }
  AppState.RecordDiscarded = false;
  AppState.ControlledComponent = false;
  CachedDataSet& perdas = Perdas();
  perdas.fieldByName("DATA").setDateTime(DateTime{Today(), 0});
  if (view) view->FocusDateEdit();

  const int64_t code = HighestLossCode() + 1;
  AppState.NewLossCode = int32_t(code);
  perdas.fieldByName("CODIGO").setInteger(code);
  perdas.fieldByName("LOJA").setText(AppState.StoreCnpj.str());
}

void PerdasBeforePost() {
  CachedDataSet& perdas = Perdas();
  if (perdas.fieldByName("ESTACAO").asText().empty()) perdas.fieldByName("ESTACAO").setText(AppState.Station.str());
  postingNewLoss = perdas.state() == DataSetState::Insert;
}

void PerdasAfterPost() {
  CachedDataSet& perdas = Perdas();
  if (!ApplyLosses()) {
    // Kept in edit, so what was typed stays on the screen and the next post writes it again.
    perdas.edit();
    if (postingNewLoss) {
      // Another program may have taken this number for the same station: a new loss
      // takes the next free one; a stored loss keeps its own.
      const int64_t code = HighestLossCode() + 1;
      AppState.NewLossCode = int32_t(code);
      perdas.fieldByName("CODIGO").setInteger(code);
    }
    return;
  }
  perdas.refresh();
  if (!AppState.SuppressWriteDown) RegisterLossInStock();
}

void PerdasAfterCancel() { AppState.RecordDiscarded = true; }

void PerdasAfterDelete() {
  CachedDataSet& perdas = Perdas();
  perdas.applyUpdates(-1);
  perdas.refresh();
  AppState.RecordDiscarded = true;
}

std::string LossListSelect(LossOrder order) {
  // The three texts differ only in their ORDER BY.
  const std::string standard = kPerdasSelect;
  const std::string columns = standard.substr(0, standard.find("ORDER BY") + 9);
  switch (order) {
    case LossOrder::Date: return standard;
    case LossOrder::Component: return columns + "COMPONENTE";
    case LossOrder::Supplier: return columns + "FORNECEDOR";
  }
  return standard;
}

void ReloadLossList(LossOrder order) {
  CachedDataSet& perdas = Perdas();
  perdas.close();
  perdas.setCommandText(LossListSelect(order));
  perdas.open();
}

void ReturnToIncompleteLoss() {
  // Copies: the checks raised by the reload rewrite the AppState texts.
  const std::string dateText = AppState.ReturnDate;
  const std::string componentText = AppState.ReturnComponent;
  ReloadLossList(LossOrder::Date);
  const std::optional<int32_t> day = ParseDateBr(dateText, CurrentYear());
  const Value date = day ? Value::MakeTimestamp(DateTime{*day, 0}) : Value::MakeNull();
  Perdas().findNearest({date, Value::MakeText(componentText)});
}

bool LeaveLosses() {
  CheckLossComplete(kMessage2);
  if (AppState.IncompleteFound) {
    ReturnToIncompleteLoss();
    if (view) view->FocusDateEdit();
    return false;
  }
  DM->Unidades.close();
  DM->Perdas.close();
  DM->Componentes.close();
  return true;
}
