#include "stock/stock_write_down.h"

#include <chrono>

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

StockWriteDown::StockWriteDown(WriteDownView& view) : view_(view) {}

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
  if (before && !before->sameStock(loss)) GiveBackWriteDowns(unit, *before, report.trace);

  report.trace.push_back("Vou pegar o \372ltimo CODMOVEST da tabela MOVEST");
  Movements movements(unit);
  const int64_t lastNumber = movements.LastNumber();
  report.trace.push_back("\332ltimo CODMOVEST = " + std::to_string(lastNumber));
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
  const std::optional<int64_t> movement = AddMovement(unit, loss, lastNumber, report);
  if (!movement) return report;

  view_.SetWriteDownCaption(kWritingDownCaption);
  view_.RepaintWriteDown();
  report.trace.push_back("Agora ser\341 feita a baixa dessa perda no estoque.");
  WriteDownLot(unit, loss, *movement, report);
  return report;
}

// Adds the loss's movement with the number after the last one; when another workstation
// took that number meanwhile, the last number is read again and the next one tried.
std::optional<int64_t> StockWriteDown::AddMovement(UnitOfWork& unit, const LossSnapshot& loss, int64_t lastNumber,
                                                   WriteDownReport& report) {
  Movements movements(unit);
  const auto deadline = std::chrono::steady_clock::now() + retryLimit_;
  for (;;) {
    const int64_t number = lastNumber + 1;
    const Movements::AddOutcome outcome = movements.Add(number, loss);
    if (outcome.added == Movements::Added::Stored) return number;
    if (outcome.added == Movements::Added::Refused || std::chrono::steady_clock::now() >= deadline) {
      Undo(unit, report, kMovementNotStored);
      return std::nullopt;
    }
    ++movementNumbersRetried_;
    PauseBeforeRetry();
    lastNumber = std::max(movements.LastNumber(), number);
  }
}

// Nothing of the write-down stays: the movement and the balances go back to the savepoint
// taken before the movement; the loss stays stored.
void StockWriteDown::Undo(UnitOfWork& unit, WriteDownReport& report, const std::string& message) {
  unit.rollbackTo(kSavepoint);
  report.cutQuantity.reset();
  report.messages.push_back(message);
  report.trace.push_back(message);
}

// Lowers the lot's balances by the loss's quantity in the lot's unit. The lot is written
// only over the balances that were read: when another workstation changed them meanwhile,
// the lot is read again and the quantity taken from the new balances.
void StockWriteDown::WriteDownLot(UnitOfWork& unit, const LossSnapshot& loss, int64_t movement,
                                  WriteDownReport& report) {
  LotStock lots(unit);
  const LotStock::Component component = lots.ComponentOf(loss.component, loss.dcb);
  const auto deadline = std::chrono::steady_clock::now() + retryLimit_;
  bool warned = false;  // the larger-loss warning is given once per run
  for (;;) {
    const std::optional<LotStock::Lot> lot = lots.Find(component.code, loss.lot, loss.supplier, loss.location);
    if (!lot) {
      // The movement stays, marked: the loss is recorded, the stock position lacks the lot.
      report.messages.push_back(MissingLotMessage(loss, component.code));
      Movements(unit).Mark(movement);
      return;
    }
    const std::optional<int64_t> taken = ConvertStockAmount(loss.quantity, loss.unit, lot->unit, component.density);
    if (!taken) {
      report.hideLabelAt = report.messages.size();
      Undo(unit, report, NoDensityMessage(loss.unit, lot->unit));
      return;
    }
    if (lot->current <= 0) {
      report.hideLabelAt = report.messages.size();
      Undo(unit, report, kLotHasNothingLeft);
      return;
    }
    int64_t current = lot->current - *taken;
    int64_t expected = lot->expected - *taken;
    report.cutQuantity.reset();
    if (*taken > lot->current) {
      if (!warned) {
        report.trace.push_back("AVISO: A perda n\343o pode ser maior que a quantidade existente no estoque.");
        report.trace.push_back(
            "       A perda registrada ser\341, portanto, igual a quantidade existente no estoque neste momento.");
        report.messages.push_back(kLossLargerThanBalance);
        warned = true;
      }
      current = expected = 0;
      // The loss keeps its own unit: the balance is converted back into it.
      report.cutQuantity = ConvertStockAmount(lot->current, lot->unit, loss.unit, component.density);
    }
    const LotStock::WriteOutcome written = lots.WriteBalances(*lot, current, expected);
    report.hideLabelAt = report.messages.size();  // the lot's outcome comes without the label
    if (written.write == LotStock::Write::Written) break;
    if (written.write == LotStock::Write::Refused) {
      Undo(unit, report, std::string(kLotNotStored) + "\r" + written.reason);
      return;
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      Undo(unit, report, kWriteDownFailed);
      return;
    }
    ++lotBalancesRetried_;
  }
  report.messages.push_back(kWriteDownDone);
  report.trace.push_back(kWriteDownDone);
  Movements(unit).Mark(movement);
}

void StockWriteDown::Report(const WriteDownReport& report) {
  for (std::size_t i = 0; i < report.messages.size(); ++i) {
    if (report.hideLabelAt == i) view_.HideWriteDownLabel();
    ShowMessage(report.messages[i]);
  }
  if (report.trace.empty()) return;
  try {
    trace_.Start(report.trace);
  } catch (const std::exception& error) {
    if (traceFailureTold_) return;
    traceFailureTold_ = true;
    ShowMessage(error.what());
  }
}
