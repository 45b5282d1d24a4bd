#include "stock/stock_write_down.h"

#include <chrono>
#include <functional>

#include "platform/dates.h"
#include "platform/messages.h"
#include "platform/text.h"
#include "stock/give_back.h"
#include "stock/lot_stock.h"
#include "stock/movements.h"
#include "stock/stock_quantity.h"
#include "stock/write_down_view.h"

const char* const kLossLargerThanBalance =
    "AVISO: A perda n\343o pode ser maior que a quantidade existente no estoque. A perda registrada ser\341, "
    "portanto, igual a quantidade existente no estoque neste momento.";
const char* const kLotHasNothingLeft =
    "AVISO: A perda n\343o pode ser maior que a quantidade existente no estoque. Este lote n\343o tem mais nada no "
    "estoque: nada foi baixado, e a perda fica registrada com a quantidade informada.";
const char* const kWriteDownDone = "Baixa no estoque realizada com sucesso!";
const char* const kWriteDownFailed = "Falha na tentativa de fazer a baixa no estoque. (Erro no ESTLOTE.POST)";
const char* const kMovementNotStored =
    "N\343o foi poss\355vel registrar o movimento de estoque desta perda. Grave a perda novamente para tentar "
    "outra vez.";
const char* const kLotNotStored =
    "N\343o foi poss\355vel salvar a baixa feita na tabela ESTLOTE.\rErro nos comandos: "
    "EstLote.ApplyUpdates(-1); EstLote.refresh;";

std::string NoDensityMessage(const std::string& lossUnit, const std::string& lotUnit) {
  return "N\343o foi poss\355vel baixar o estoque desta perda: a perda est\341 em \"" + lossUnit +
         "\" e o lote em \"" + lotUnit +
         "\", e o componente n\343o tem densidade cadastrada. Cadastre a densidade do componente e grave a perda "
         "novamente.";
}

namespace {

const char* const kCheckingCaption = "Verificando estoque";
const char* const kRecordingCaption = "Registrando movimento do estoque";
const char* const kWritingDownCaption = "Baixando o estoque";
const char* const kRule = "-------------------------------------------";  // 43 hyphens
const char* const kSavepoint = "KES_WRITE_DOWN";

std::string MissingLotMessage(const LossSnapshot& loss, const std::string& componentCode) {
  return "N\343o foi poss\355vel baixar o estoque para:\rDescri\347\343o.: " + CutTo(loss.component, 60) +
         "\rC\363digo....: " + componentCode + "\rLote......: " + loss.lot + "\rFornecedor: " + loss.supplier +
         "\rLocal.....: " + loss.location +
         "\rESTE COMPONENTE N\303O EST\301 REGISTRADO NA TABELA DE POSI\307\303O ATUAL DO ESTOQUE";
}

}  // namespace

StockWriteDown::StockWriteDown(WriteDownView& view, const SuiteFolder& suite) : view_(view), trace_(suite) {}

StockWriteDown::Busy::Busy(StockWriteDown& writeDown) : writeDown_(writeDown) {
  writeDown_.view_.SetWriteDownBusy(true);
  writeDown_.view_.RepaintWriteDown();
}

StockWriteDown::Busy::~Busy() {
  writeDown_.view_.SetWriteDownBusy(false);
  writeDown_.view_.SetWriteDownCaption(kCheckingCaption);
}

WriteDownReport StockWriteDown::Run(UnitOfWork& unit, const LossSnapshot& loss, const LossSnapshot* before) {
  WriteDownReport report;
  report.trace = {"Registro da baixa da perda no estoque", kRule, "Estacao....: " + loss.station,
                  "CodPerda...: " + loss.number, "DCB........: " + loss.dcb,
                  "Data.......: " + (loss.date ? FormatDateBr(*loss.date) : std::string()), "Lote.......: " + loss.lot,
                  "Fornecedor.: " + loss.supplier, "Descricao..: " + loss.component, "Laborat\363rio: " + loss.location,
                  kRule};
  // A correction of what the write-down depends on first gives back what the loss took.
  if (before && !before->sameStock(loss)) {
    std::vector<LotStock::Key> next;
    if (loss.writable())
      next.push_back({LotStock(unit).ComponentOf(loss.component, loss.dcb).code, loss.lot, loss.supplier, loss.location});
    GiveBackWriteDowns(unit, *before, report.trace, LotWaitLimit(retryLimit_), std::move(next));
  }

  report.trace.push_back("Vou pegar o \372ltimo CODMOVEST da tabela MOVEST");
  Movements movements(unit);
  const std::size_t lastNumberLine = report.trace.size();
  report.trace.push_back("\332ltimo CODMOVEST = " + std::to_string(movements.LastNumber()));
  const std::string duplicateTest = movements.DuplicateTest(loss);
  report.trace.push_back("Verificando se esse registro de perda j\341 consta em MOVEST:\r" + duplicateTest);
  // A loss without a date has no movement: there is no day to write it on.
  if (!loss.date) return report;
  if (movements.Found(duplicateTest)) {
    report.trace.push_back("Esse registro de perda j\341 consta em MOVEST.");
    return report;
  }
  if (!loss.writable()) return report;

  view_.SetWriteDownCaption(kRecordingCaption);
  view_.RepaintWriteDown();
  report.trace.push_back("Ser\341 feito  o registro deste movimento de estoque em MOVEST.");
  unit.savepoint(kSavepoint);
  view_.SetWriteDownCaption(kWritingDownCaption);
  view_.RepaintWriteDown();
  report.trace.push_back("Agora ser\341 feita a baixa dessa perda no estoque.");
  // The lot's balances are written first and the movement added last: the next movement
  // number, which every workstation takes from the same maximum, is then held only for the
  // moment before the commit, and the lot (which fewer workstations share) for little more.
  std::optional<int64_t> lastNumber;
  const LotOutcome lot = WriteDownLot(unit, loss, report, [&] {
    lastNumber = AddMovement(unit, loss, report);
    return lastNumber.has_value();
  });
  if (lot == LotOutcome::Undone) return report;
  report.trace[lastNumberLine] = "\332ltimo CODMOVEST = " + std::to_string(*lastNumber);
  if (lot == LotOutcome::Written) {
    report.messages.push_back(kWriteDownDone);
    report.trace.push_back(kWriteDownDone);
  }
  return report;
}

// Adds the loss's movement, marked as handled, with the number after the last one; when
// another workstation took that number meanwhile, the last number is read again and the
// next one tried. The last number it followed, none when it could not be stored.
std::optional<int64_t> StockWriteDown::AddMovement(UnitOfWork& unit, const LossSnapshot& loss,
                                                   WriteDownReport& report) {
  Movements movements(unit);
  const auto deadline = std::chrono::steady_clock::now() + retryLimit_;
  int64_t lastNumber = movements.LastNumber();
  for (;;) {
    const Movements::AddOutcome outcome = movements.Add(lastNumber + 1, loss);
    if (outcome.added == Movements::Added::Stored) return lastNumber;
    if (outcome.added == Movements::Added::Refused || std::chrono::steady_clock::now() >= deadline) {
      Undo(unit, report, kMovementNotStored);
      if (!outcome.reason.empty()) report.trace.push_back(outcome.reason);
      return std::nullopt;
    }
    ++movementNumbersRetried_;
    PauseBeforeRetry();
    lastNumber = std::max(movements.LastNumber(), lastNumber + 1);
  }
}

// Nothing of the write-down stays: the balances and the movement go back to the savepoint
// taken before them; the loss stays stored. What was to be told of the lot is not.
void StockWriteDown::Undo(UnitOfWork& unit, WriteDownReport& report, const std::string& message) {
  unit.rollbackTo(kSavepoint);
  report.cutQuantity.reset();
  report.messages.clear();
  report.hideLabelAt = 0;
  report.messages.push_back(message);
  report.trace.push_back(message);
}

// Lowers the lot's balances by the loss's quantity in the lot's unit. The lot is written
// only over the balances that were read: when another workstation changed them meanwhile,
// the lot is read again and the quantity taken from the new balances.
StockWriteDown::LotOutcome StockWriteDown::WriteDownLot(UnitOfWork& unit, const LossSnapshot& loss,
                                                        WriteDownReport& report,
                                                        const std::function<bool()>& addMovement) {
  LotStock lots(unit);
  const LotStock::Component component = lots.ComponentOf(loss.component, loss.dcb);
  const auto deadline = std::chrono::steady_clock::now() + LotWaitLimit(retryLimit_);
  for (;;) {
    const LotStock::Found found = lots.Find(component.code, loss.lot, loss.supplier, loss.location);
    if (found.changedMeanwhile) {
      if (std::chrono::steady_clock::now() >= deadline) {
        Undo(unit, report, kWriteDownFailed);
        return LotOutcome::Undone;
      }
      ++lotBalancesRetried_;
      continue;
    }
    const std::optional<LotStock::Lot>& lot = found.lot;
    if (!lot) {
      // The movement is still written: the loss is recorded, the stock position lacks the lot.
      report.messages = {MissingLotMessage(loss, component.code)};
      return addMovement() ? LotOutcome::Missing : LotOutcome::Undone;
    }
    const std::optional<int64_t> taken = ConvertStockAmount(loss.quantity, loss.unit, lot->unit, component.density);
    if (!taken) {
      Undo(unit, report, NoDensityMessage(loss.unit, lot->unit));
      return LotOutcome::Undone;
    }
    if (lot->current <= 0) {
      Undo(unit, report, kLotHasNothingLeft);
      return LotOutcome::Undone;
    }
    int64_t current = lot->current - *taken;
    int64_t expected = lot->expected - *taken;
    report.cutQuantity.reset();
    if (*taken > lot->current) {
      if (report.messages.empty()) {  // the larger-loss warning is given once per run
        report.trace.push_back("AVISO: A perda n\343o pode ser maior que a quantidade existente no estoque.");
        report.trace.push_back(
            "       A perda registrada ser\341, portanto, igual a quantidade existente no estoque neste momento.");
        report.messages.push_back(kLossLargerThanBalance);
      }
      current = expected = 0;
      // The loss keeps its own unit: the balance is converted back into it.
      report.cutQuantity = ConvertStockAmount(lot->current, lot->unit, loss.unit, component.density);
    }
    const LotStock::WriteOutcome written = lots.WriteBalances(*lot, current, expected);
    if (written.write == LotStock::Write::Written) {
      report.hideLabelAt = report.messages.size();  // the success comes without the label
      return addMovement() ? LotOutcome::Written : LotOutcome::Undone;
    }
    if (written.write == LotStock::Write::Refused) {
      Undo(unit, report, std::string(kLotNotStored) + "\r" + written.reason);
      return LotOutcome::Undone;
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      Undo(unit, report, kWriteDownFailed);
      return LotOutcome::Undone;
    }
    ++lotBalancesRetried_;
  }
}

void StockWriteDown::Report(const WriteDownReport& report) {
  // The trace first: it is complete when the user reads the messages.
  std::string traceFailure;
  if (!report.trace.empty()) {
    try {
      trace_.Start(report.trace);
    } catch (const std::exception& error) {
      traceFailure = error.what();
    }
  }
  for (std::size_t i = 0; i < report.messages.size(); ++i) {
    if (report.hideLabelAt == i) view_.HideWriteDownLabel();
    ShowMessage(report.messages[i]);
  }
  if (traceFailure.empty() || traceFailureTold_) return;
  traceFailureTold_ = true;
  ShowMessage(traceFailure);
}
