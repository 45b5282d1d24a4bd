#include "data/loss_rules.h"

#include <optional>

#include "app/session.h"
#include "data/data_module.h"
#include "data/loss_view.h"
#include "platform/dates.h"
#include "platform/messages.h"

const char* const kIncompleteLossOnExit = "(2) Favor cadastrar todos os dados necess\341rios.";
const char* const kIncompleteLossReached =
    "(3) Favor cadastrar todos os dados necess\341rios: Data, Lote, Fornecedor, Componente, Quantidade, "
    "Unidade, Motivo e DCB.";
const char* const kIncompleteLossOnInsert = "(4) Favor cadastrar todos os dados necess\341rios.";
const char* const kIncompleteLossLeft =
    "(5) Favor cadastrar todos os dados necess\341rios: Data, Lote, Fornecedor, Componente, Quantidade, "
    "Unidade, Motivo e DCB.";
const char* const kLossNotStored = "A perda n\343o p\364de ser gravada no servidor.";

namespace {

// The fields that make a loss complete, in the order they are checked.
const char* const kRequiredForCompleteness[] = {"DATA", "LOTE", "FORNECEDOR", "COMPONENTE",
                                                "QUANTIDADE", "UNIDADE", "MOTIVO", "DCB"};

}  // namespace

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

LossRules::LossRules(DataModule& dm, Session& session, LossView& view, ComponentChoice& component)
    : dm_(dm), session_(session), view_(view), component_(component), posting_(dm) {
  CachedDataSet& perdas = dm_.Perdas;
  perdas.beforeInsert = [this](CachedDataSet&) { BeforeInsert(); };
  perdas.afterInsert = [this](CachedDataSet&) { AfterInsert(); };
  perdas.beforePost = [this](CachedDataSet&) { BeforePost(); };
  perdas.afterPost = [this](CachedDataSet&) { AfterPost(); };
  perdas.afterCancel = [this](CachedDataSet&) { AfterCancel(); };
  perdas.afterDelete = [this](CachedDataSet&) { AfterDelete(); };
  perdas.beforeScroll = [this](CachedDataSet&) { CheckLossComplete(kIncompleteLossLeft); };
  perdas.afterScroll = [this](CachedDataSet&) { CheckLossComplete(kIncompleteLossReached); };
}

LossRules::~LossRules() {
  CachedDataSet& perdas = dm_.Perdas;
  for (CachedDataSet::Event* event : {&perdas.beforeInsert, &perdas.afterInsert, &perdas.beforePost,
                                      &perdas.afterPost, &perdas.afterCancel, &perdas.afterDelete,
                                      &perdas.beforeScroll, &perdas.afterScroll})
    *event = nullptr;
}

void LossRules::CheckLossComplete(const std::string& message) {
  returnDate_.clear();
  returnComponent_.clear();
  incompleteFound_ = false;
  if (!component_.controlled || recordDiscarded_) return;

  bool complete = true;
  for (const char* name : kRequiredForCompleteness) {
    if (dm_.Perdas.fieldByName(name).asText().empty()) {
      complete = false;
      break;
    }
  }
  if (complete) return;

  ShowMessage(message);
  returnDate_ = view_.DateEditText();
  returnComponent_ = view_.ComponentEditText();
  incompleteFound_ = true;
}

void LossRules::BeforeInsert() { CheckLossComplete(kIncompleteLossOnInsert); }

// The highest loss number over all stations; 0 for an empty table or an unreadable value.
int64_t LossRules::HighestLossCode() {
  const Value highest = dm_.QueryValue("Select Max(CODIGO) as MAXCOD from PERDAS");
  return highest.kind == Value::Scaled ? Rescale(highest.number, highest.scale, 0) : 0;
}

void LossRules::AfterInsert() {
  if (incompleteFound_) {
    // The reload drops the new empty record: the insert is undone.
    ReturnToIncompleteLoss();
    return;
  }
  recordDiscarded_ = false;
  component_.controlled = false;
  CachedDataSet& perdas = dm_.Perdas;
  perdas.fieldByName("DATA").setDateTime(DateTime{Today(), 0});
  view_.FocusDateEdit();

  int64_t code = 0;
  try {
    code = HighestLossCode() + 1;
  } catch (const std::exception& error) {
    // Without its number the new loss could not be stored: it goes, and the user is told why.
    ShowMessage(std::string("N\343o foi poss\355vel numerar a nova perda.\r") + error.what());
    perdas.cancel();
    return;
  }
  newLossCode_ = int32_t(code);
  perdas.fieldByName("CODIGO").setInteger(code);
  perdas.fieldByName("LOJA").setText(session_.storeCnpj.str());
}

void LossRules::BeforePost() {
  Field& station = dm_.Perdas.fieldByName("ESTACAO");
  if (station.asText().empty()) station.setText(session_.station.str());
}

void LossRules::TellRefusedPost(const std::string& reason) {
  ShowMessage(kLossNotStored + reason + "\rOs dados digitados continuam na tela: confira-os e grave novamente.");
}

void LossRules::AfterPost() {
  CachedDataSet& perdas = dm_.Perdas;
  try {
    posting_.StorePost();
  } catch (const std::exception& error) {
    // Nothing reached the server (a lost connection, an error of the write-down): the loss
    // stays on the screen in edit, its change still in the log, and the next post writes it
    // once.
    TellRefusedPost(std::string("\r") + error.what());
    perdas.editAgain();
    return;
  }
  // The outcome is the current row's own: a change still in the log was refused.
  const CachedDataSet::PendingChange refused = perdas.currentRowPending();
  if (refused != CachedDataSet::PendingChange::None) {
    std::string reason;
    for (const std::string& message : perdas.lastApplyErrors()) reason += "\r" + message;
    TellRefusedPost(reason);
    // Kept in edit, so what was typed stays on the screen and the next post writes it again.
    perdas.editAgain();
    if (refused == CachedDataSet::PendingChange::Insert) {
      // The server does not hold this loss: another program may have taken its number for
      // the same station, so it takes the next free one. A stored loss keeps its own.
      const int64_t code = HighestLossCode() + 1;
      newLossCode_ = int32_t(code);
      perdas.fieldByName("CODIGO").setInteger(code);
    }
  }
}

void LossRules::AfterCancel() {
  // A change the server refused, given up by the user, leaves the log: it would otherwise
  // be written again, and refused again, with every later post.
  if (dm_.Perdas.currentRowPending() != CachedDataSet::PendingChange::None) dm_.Perdas.revertRecord();
  recordDiscarded_ = true;
}

void LossRules::AfterDelete() {
  posting_.StoreDelete();
  recordDiscarded_ = true;
}

void LossRules::ReloadLossList(LossOrder order) {
  CachedDataSet& perdas = dm_.Perdas;
  perdas.close();
  perdas.setCommandText(LossListSelect(order));
  perdas.open();
}

void LossRules::ReturnToIncompleteLoss() {
  // Copies: the checks raised by the reload rewrite the remembered texts.
  const std::string dateText = returnDate_;
  const std::string componentText = returnComponent_;
  ReloadLossList(LossOrder::Date);
  const std::optional<int32_t> day = ParseDateBr(dateText, CurrentYear());
  const Value date = day ? Value::MakeTimestamp(DateTime{*day, 0}) : Value::MakeNull();
  dm_.Perdas.findNearest({date, Value::MakeText(componentText)});
}

bool LossRules::LeaveLosses() {
  CheckLossComplete(kIncompleteLossOnExit);
  if (incompleteFound_) {
    ReturnToIncompleteLoss();
    view_.FocusDateEdit();
    return false;
  }
  dm_.Unidades.close();
  dm_.Perdas.close();
  dm_.Componentes.close();
  return true;
}
