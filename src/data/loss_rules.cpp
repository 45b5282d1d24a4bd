#include "data/loss_rules.h"

#include <optional>

#include "domain/session.h"
#include "store/data_module.h"
#include "data/loss_view.h"
#include "platform/dates.h"
#include "platform/error_handler.h"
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
const char* const kLossWithoutDate = "Informe a data da perda.";
const char* const kLossNotDeleted = "A perda n\343o p\364de ser exclu\355da no servidor.";
const char* const kEarlierChangeNotStored =
    "Uma altera\347\343o anterior da lista de perdas n\343o p\364de ser gravada no servidor.";

namespace {

// The fields that make a loss complete, in the order they are checked.
const char* const kRequiredForCompleteness[] = {"DATA", "LOTE", "FORNECEDOR", "COMPONENTE",
                                                "QUANTIDADE", "UNIDADE", "MOTIVO", "DCB"};

}  // namespace

LossRules::LossRules(DataModule& dm, Session& session, LossView& view, ComponentChoice& component,
                     StockWriteDown* writeDown)
    : dm_(dm), session_(session), view_(view), component_(component), posting_(dm, writeDown) {
  CachedDataSet& perdas = dm_.losses.list();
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
  CachedDataSet& perdas = dm_.losses.list();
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
    if (dm_.losses.list().fieldByName(name).asText().empty()) {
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
  const Value highest = dm_.losses.HighestNumber();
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
  CachedDataSet& perdas = dm_.losses.list();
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
  // Without its date a loss cannot be written down nor found again by date: it is not posted.
  if (dm_.losses.list().fieldByName("DATA").isNull()) {
    ShowMessage(kLossWithoutDate);
    view_.FocusDateEdit();
    throw OperationStopped();
  }
  Field& station = dm_.losses.list().fieldByName("ESTACAO");
  if (station.asText().empty()) station.setText(session_.station.str());
}

void LossRules::TellRefusedPost(const std::string& reason) {
  ShowMessage(kLossNotStored + reason + "\rOs dados digitados continuam na tela: confira-os e grave novamente.");
}

void LossRules::AfterPost() {
  CachedDataSet& perdas = dm_.losses.list();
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
  // The outcome is the current row's own. A refused change has left the log; the loss is
  // held in edit, so what was typed stays on the screen and the next post writes it again.
  const CachedDataSet::PendingChange refused = perdas.lastRefusedCurrent();
  if (refused == CachedDataSet::PendingChange::None) {
    // Another change written with this post (one kept from a write that did not reach the
    // server) was refused: it is undone, and said.
    if (!perdas.lastApplyErrors().empty()) ShowMessage(kEarlierChangeNotStored + RefusalReasons(perdas));
    return;
  }
  TellRefusedPost(RefusalReasons(perdas));
  if (refused == CachedDataSet::PendingChange::Insert) {
    // The server does not hold this loss: another program may have taken its number for
    // the same station, so it takes the next free one. A stored loss keeps its own.
    const int64_t code = HighestLossCode() + 1;
    newLossCode_ = int32_t(code);
    perdas.fieldByName("CODIGO").setInteger(code);
  }
}

void LossRules::AfterCancel() {
  // A change the server refused, given up by the user, leaves the log: it would otherwise
  // be written again, and refused again, with every later post.
  if (dm_.losses.list().currentRowPending() != CachedDataSet::PendingChange::None) dm_.losses.list().revertRecord();
  recordDiscarded_ = true;
}

void LossRules::AfterDelete() {
  posting_.StoreDelete();
  recordDiscarded_ = true;
  // A refused deletion has left the log and its loss is back in the list.
  if (!dm_.losses.list().lastApplyErrors().empty()) ShowMessage(kLossNotDeleted + RefusalReasons(dm_.losses.list()));
}

bool LossRules::FinishTypedLoss() {
  CachedDataSet& perdas = dm_.losses.list();
  if (perdas.state() != DataSetState::Edit && perdas.state() != DataSetState::Insert) return true;
  try {
    if (perdas.modified()) perdas.post();
    else perdas.cancel();
  } catch (const OperationStopped&) {
    return false;  // told already; the loss stays in edit
  }
  return perdas.state() == DataSetState::Browse;  // else refused: kept on the screen
}

bool LossRules::ReloadLossList(LossOrder order) {
  const DataSetState state = dm_.losses.list().state();
  if (!FinishTypedLoss()) return false;
  // The loss left is checked as a move checks it.
  if (state == DataSetState::Edit || state == DataSetState::Insert) CheckLossComplete(kIncompleteLossLeft);
  dm_.losses.ReadInOrder(order);
  return true;
}

void LossRules::ReturnToIncompleteLoss() {
  // Copies: the checks raised by the reload rewrite the remembered texts.
  const std::string dateText = returnDate_;
  const std::string componentText = returnComponent_;
  // A new record being inserted goes with the re-read: that undoes the insert.
  dm_.losses.ReadInOrder(LossOrder::Date);
  const std::optional<int32_t> day = ParseDateBr(dateText, CurrentYear());
  const Value date = day ? Value::MakeTimestamp(DateTime{*day, 0}) : Value::MakeNull();
  dm_.losses.list().findNearest({date, Value::MakeText(componentText)});
}

bool LossRules::LeaveLosses() {
  if (!FinishTypedLoss()) return false;
  CheckLossComplete(kIncompleteLossOnExit);
  if (incompleteFound_) {
    ReturnToIncompleteLoss();
    view_.FocusDateEdit();
    return false;
  }
  dm_.units.list().close();
  dm_.losses.list().close();
  dm_.components.record().close();
  return true;
}
