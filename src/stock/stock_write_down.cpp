#include "stock/stock_write_down.h"

#include <exception>
#include <vector>

#include "data/data_module.h"
#include "data/loss_rules.h"
#include "data/schema.h"
#include "db/sql_quote.h"
#include "platform/dates.h"
#include "platform/messages.h"
#include "platform/text.h"
#include "stock/conversion_factor.h"
#include "stock/write_down_view.h"

const char* const kLossLargerThanBalance =
    "AVISO: A perda n\343o pode ser maior que a quantidade existente no estoque. A perda registrada ser\341, "
    "portanto, igual a quantidade existente no estoque neste momento.";
const char* const kWriteDownDone = "Baixa no estoque realizada com sucesso!";
const char* const kWriteDownFailed = "Falha na tentativa de fazer a baixa no estoque. (Erro no ESTLOTE.POST)";
const char* const kMovementNotStored =
    "N\343o foi poss\355vel registrar o movimento de estoque desta perda. Grave a perda novamente para tentar "
    "outra vez.";

namespace {

const char* const kCheckingCaption = "Verificando estoque";
const char* const kRecordingCaption = "Registrando movimento do estoque";
const char* const kWritingDownCaption = "Baixando o estoque";

const char* const kRule = "-------------------------------------------";  // 43 hyphens

// A movement number or a lot balance taken by another workstation between our read and our
// write is read again this many times in all before the run gives up.
constexpr int kAttempts = 8;

std::string MovementColumns() { return ColumnList(MovestColumns()) + " "; }

std::string MissingLotMessage(const CachedDataSet& movest, const std::string& componentCode) {
  return "N\343o foi poss\355vel baixar o estoque para:\rDescri\347\343o.: " + movest.fieldByName("DESCRICAO").asText() +
         "\rC\363digo....: " + componentCode + "\rLote......: " + movest.fieldByName("LOTE").asText() +
         "\rFornecedor: " + movest.fieldByName("FORNECEDOR").asText() +
         "\rLocal.....: " + movest.fieldByName("LABORATORIO").asText() +
         "\rESTE COMPONENTE N\303O EST\301 REGISTRADO NA TABELA DE POSI\307\303O ATUAL DO ESTOQUE";
}

}  // namespace

// The loss screen is busy from the start of a run to its end, whichever way it ends.
struct StockWriteDown::BusyState {
  WriteDownView& view;
  bool busy = true;
  explicit BusyState(WriteDownView& v) : view(v) {
    view.SetWriteDownBusy(true);
    view.RepaintWriteDown();
  }
  void End() {
    if (!busy) return;
    busy = false;
    view.SetWriteDownBusy(false);
  }
  ~BusyState() {
    End();
    view.SetWriteDownCaption(kCheckingCaption);
  }
};

StockWriteDown::StockWriteDown(DataModule& dm, LossRules& rules, WriteDownView& view)
    : dm_(dm), rules_(rules), view_(view) {}

StockWriteDown::Loss StockWriteDown::ReadLoss() const {
  const CachedDataSet& perdas = dm_.Perdas;
  Loss loss;
  loss.station = CutTo(perdas.fieldByName("ESTACAO").asText(), 2);
  // The row's own number: a loss changed and stored again is still the same loss.
  loss.number = CutTo(perdas.fieldByName("CODIGO").asText(), 20);
  loss.dcb = CutTo(perdas.fieldByName("DCB").asText(), 20);
  loss.date = perdas.fieldByName("DATA").asDateTime().days;
  loss.lot = CutTo(perdas.fieldByName("LOTE").asText(), 30);
  loss.supplier = CutTo(perdas.fieldByName("FORNECEDOR").asText(), 35);
  loss.component = CutTo(perdas.fieldByName("COMPONENTE").asText(), 70);
  loss.location = CutTo(perdas.fieldByName("LABORATORIO").asText(), 20);
  return loss;
}

// The highest CODMOVEST (0 on an empty table or when it cannot be read).
int64_t StockWriteDown::LastMovementNumber() {
  CachedDataSet& movest = dm_.Movest;
  int64_t last = 0;
  try {
    movest.close();
    movest.setCommandText("select FIRST 1 " + MovementColumns() + "from MOVEST ORDER BY CODMOVEST DESC");
    movest.open();
    last = movest.fieldByName("CODMOVEST").asInteger();
  } catch (const std::exception&) {
    last = 0;
  }
  movest.close();
  return last;
}

namespace {

// A loss without DCB stores its movement's CODPROD as null, which "= ''" never finds: it
// would be written down again at every post. An empty DCB looks for the null as well.
std::string CodProdCondition(const std::string& dcb) {
  return dcb.empty() ? " and (CodProd is null or CodProd = '')" : " and CodProd = " + SqlQuote(dcb);
}

}  // namespace

std::string StockWriteDown::DuplicateTestSelect(const Loss& loss) const {
  // MOVEST.DESCRICAO keeps 60 characters of the name: the name is compared as stored.
  return "select " + MovementColumns() + "from MOVEST where Laboratorio = " + SqlQuote(loss.location) +
         " and  Estacao = " + SqlQuote(loss.station) + " and CodPerda = " + SqlQuote(loss.number) +
         CodProdCondition(loss.dcb) + " and Data = " + SqlQuote(FormatDateSql(loss.date)) +
         " and Lote = " + SqlQuote(loss.lot) + " and Fornecedor = " + SqlQuote(loss.supplier) +
         " and Descricao = " + SqlQuote(CutTo(loss.component, 60));
}

void StockWriteDown::ReopenMovest(const std::string& select) {
  CachedDataSet& movest = dm_.Movest;
  movest.close();
  movest.setCommandText(select);
  movest.open();
}

void StockWriteDown::RegisterLossInStock() {
  BusyState busy(view_);
  const Loss loss = ReadLoss();
  trace_.Start({"Registro da baixa da perda no estoque", kRule, "Estacao....: " + loss.station,
                "CodPerda...: " + loss.number, "DCB........: " + loss.dcb, "Data.......: " + FormatDateBr(loss.date),
                "Lote.......: " + loss.lot, "Fornecedor.: " + loss.supplier, "Descricao..: " + loss.component,
                "Laborat\363rio: " + loss.location, kRule, "Vou pegar o \372ltimo CODMOVEST da tabela MOVEST"});

  const int64_t lastNumber = LastMovementNumber();
  trace_.Append({"\332ltimo CODMOVEST = " + std::to_string(lastNumber)});

  const std::string duplicateTest = DuplicateTestSelect(loss);
  ReopenMovest(duplicateTest);
  trace_.Append({"Verificando se esse registro de perda j\341 consta em MOVEST:\r" + duplicateTest});

  if (!dm_.Movest.isEmpty()) {
    busy.End();
    trace_.Append({"Esse registro de perda j\341 consta em MOVEST."});
  } else if (!loss.component.empty() && !loss.lot.empty() && !loss.supplier.empty() && !loss.location.empty()) {
    view_.SetWriteDownCaption(kRecordingCaption);
    view_.RepaintWriteDown();
    trace_.Append({"Ser\341 feito  o registro deste movimento de estoque em MOVEST."});
    if (const std::optional<int64_t> number = StoreMovement(loss, lastNumber, duplicateTest)) {
      view_.SetWriteDownCaption(kWritingDownCaption);
      view_.RepaintWriteDown();
      trace_.Append({"Agora ser\341 feita a baixa dessa perda no estoque."});
      WriteDownLot(ComponentCode(loss));
      dm_.EstLote.close();
      MarkMovementDone(*number);
    }
  }
  busy.End();
  dm_.Movest.close();
}

// Adds the loss's movement with the number after the last one; when another workstation
// took that number meanwhile, the last number is read again and the next one tried.
// Empty when the movement could not be stored (the user has been told).
std::optional<int64_t> StockWriteDown::StoreMovement(const Loss& loss, int64_t lastNumber,
                                                     const std::string& duplicateTest) {
  CachedDataSet& movest = dm_.Movest;
  const CachedDataSet& perdas = dm_.Perdas;
  for (int attempt = 1;; ++attempt) {
    const int64_t number = lastNumber + 1;
    try {
      movest.append();
      movest.fieldByName("CODMOVEST").setInteger(number);
      movest.fieldByName("ESTACAO").setText(loss.station);
      movest.fieldByName("CODPERDA").setText(loss.number);
      movest.fieldByName("DATA").setDateTime(DateTime{loss.date, 0});
      movest.fieldByName("CODPROD").setText(loss.dcb);
      movest.fieldByName("LOTE").setText(loss.lot);
      movest.fieldByName("FORNECEDOR").setText(loss.supplier);
      movest.fieldByName("LABORATORIO").setText(loss.location);
      movest.fieldByName("DESCRICAO").setText(loss.component);
      movest.fieldByName("QUANTIDADE").setFloat(perdas.fieldByName("QUANTIDADE").asFloat());
      movest.fieldByName("UNIDADE").setText(perdas.fieldByName("UNIDADE").asText());
      movest.post();
      return number;
    } catch (const std::exception&) {
      // The refused row leaves with the cache.
      movest.close();
    }
    const int64_t lastNow = LastMovementNumber();
    if (lastNow < number || attempt == kAttempts) break;
    ++movementNumbersRetried_;
    lastNumber = lastNow;
    ReopenMovest(duplicateTest);
  }
  ShowMessage(kMovementNotStored);
  return std::nullopt;
}

// The component's code: COMPONEN's CODIGO when a component has exactly the loss's name,
// else the loss's DCB.
std::string StockWriteDown::ComponentCode(const Loss& loss) {
  CachedDataSet& components = dm_.Componentes;
  const CachedDataSet& movest = dm_.Movest;
  // The name is looked up whole: MOVEST keeps only 60 characters of it.
  components.close();
  components.setCommandText("Select " + ComponentColumnList() + " from COMPONEN where COMPONENTE = " +
                            SqlQuote(loss.component));
  components.open();
  std::string code = movest.fieldByName("CODPROD").asText();
  if (!components.isEmpty() && components.fieldByName("COMPONENTE").asText() == loss.component)
    code = components.fieldByName("CODIGO").asText();
  components.close();
  return code;
}

bool StockWriteDown::OpenLot(const std::string& select) {
  CachedDataSet& lots = dm_.EstLote;
  lots.close();
  lots.setCommandText(select);
  lots.open();
  return !lots.isEmpty();
}

// Stores the loss's quantity (in the loss's unit) without another write-down.
void StockWriteDown::StoreLossQuantity(double quantity) {
  dm_.Perdas.edit();
  dm_.Perdas.fieldByName("QUANTIDADE").setFloat(quantity);
  rules_.PostWithoutWriteDown();
}

// Lowers the lot's balances by the movement's quantity, in the lot's unit. The lot is
// written only over the balances that were read: when another workstation changed them
// meanwhile, the lot is read again and the quantity taken from the new balances.
void StockWriteDown::WriteDownLot(const std::string& componentCode) {
  CachedDataSet& lots = dm_.EstLote;
  const CachedDataSet& movest = dm_.Movest;
  const std::string select = "select " + LotColumnList() + " from ESTLOTE where CODIGO = " + SqlQuote(componentCode) +
                             " and LOTE = " + SqlQuote(movest.fieldByName("LOTE").asText()) +
                             " and FORNECEDOR = " + SqlQuote(movest.fieldByName("FORNECEDOR").asText()) +
                             " and LABORATORIO = " + SqlQuote(movest.fieldByName("LABORATORIO").asText());
  const double quantity = movest.fieldByName("QUANTIDADE").asFloat();
  const std::string unit = movest.fieldByName("UNIDADE").asText();
  bool warned = false;  // the larger-loss warning is given once per run
  bool cutDown = false;

  for (int attempt = 1;; ++attempt) {
    if (!OpenLot(select)) {
      ShowMessage(MissingLotMessage(movest, componentCode));
      return;
    }
    const std::string lotUnit = lots.fieldByName("UNIDADE").asText();
    const double factor = UpperAscii(lotUnit) == UpperAscii(unit) ? 1 : ConversionFactor(lotUnit, unit);
    lots.edit();
    Field& current = lots.fieldByName("SALDOCORRENTE");
    Field& expected = lots.fieldByName("SALDOPREVISTO");
    const double balance = current.asFloat();
    const double taken = quantity * factor;
    if (taken > balance) {
      if (!warned) {
        trace_.Append({"AVISO: A perda n\343o pode ser maior que a quantidade existente no estoque.",
                       "       A perda registrada ser\341, portanto, igual a quantidade existente no estoque neste "
                       "momento."});
        ShowMessage(kLossLargerThanBalance);
        warned = true;
      }
      expected.setFloat(0);
      current.setFloat(0);
      // The loss keeps its own unit: the balance is converted back into it.
      StoreLossQuantity(balance / factor);
      cutDown = true;
    } else {
      expected.setFloat(expected.asFloat() - taken);
      current.setFloat(balance - taken);
      // Cut down on an earlier attempt, the balance has grown since: the loss is whole again.
      if (cutDown) StoreLossQuantity(quantity);
      cutDown = false;
    }

    view_.HideWriteDownLabel();
    try {
      lots.post();
      if (dm_.EstLoteChangedMeanwhile) {
        if (attempt < kAttempts) {
          ++lotBalancesRetried_;
          continue;
        }
        ShowMessage(kWriteDownFailed);
        return;
      }
      // A lot the server refused has been reported by the data module: no success then.
      if (dm_.EstLoteWriteFailed) return;
      ShowMessage(kWriteDownDone);
      trace_.Append({kWriteDownDone});
    } catch (const std::exception&) {
      ShowMessage(kWriteDownFailed);
    }
    return;
  }
}

// The movement's second post: its balances have been handled (or there was no lot).
void StockWriteDown::MarkMovementDone(int64_t number) {
  CachedDataSet& movest = dm_.Movest;
  if (!movest.locate("CODMOVEST", {Value::MakeInt(number)})) return;
  movest.edit();
  movest.fieldByName("USADOESTPREV").setText("1");
  movest.fieldByName("USADOESTCOR").setText("1");
  movest.post();
}
