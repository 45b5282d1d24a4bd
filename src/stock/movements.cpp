/*
 * Runs the write-down's MOVEST statements in the caller's unit of work. Empty texts are stored as
 * null, so the duplicate test treats an empty DCB as null or empty. Add turns engine errors into
 * outcomes, except lost connections and write conflicts, which propagate to the unit.
 */
#include "stock/movements.h"

#include "store/schema.h"
#include "db/sql_quote.h"
#include "platform/dates.h"
#include "platform/text.h"
#include "stock/stock_quantity.h"

namespace {

Value TextOrNull(const std::string& text) { return text.empty() ? Value::MakeNull() : Value::MakeText(text); }

// A loss without DCB stores its movement's CODPROD as null, which "= ''" never finds: it
// would be written down again at every post. An empty DCB looks for the null as well.
std::string CodProdCondition(const std::string& dcb) {
  return dcb.empty() ? " and (CodProd is null or CodProd = '')" : " and CodProd = " + SqlQuote(dcb);
}

}  // namespace

int64_t Movements::LastNumber() {
  const auto row = unit_.firstRow("select max(CODMOVEST) from MOVEST");
  // Max over an empty table is null, not a scaled number, so it yields 0.
  if (!row || row->empty() || (*row)[0].kind != Value::Scaled) return 0;
  return Rescale((*row)[0].number, (*row)[0].scale, 0);
}

std::string Movements::DuplicateTest(const LossSnapshot& loss) const {
  const std::string date = loss.date ? FormatDateSql(*loss.date) : std::string();
  // Values are quoted into the text rather than bound, so the trace shows exactly the statement
  // Found runs. Descricao is cut to 60 like the stored one, or long names would never match.
  return "select " + ColumnList(MovestColumns()) + " from MOVEST where Laboratorio = " + SqlQuote(loss.location) +
         " and  Estacao = " + SqlQuote(loss.station) + " and CodPerda = " + SqlQuote(loss.number) +
         CodProdCondition(loss.dcb) + " and Data = " + SqlQuote(date) + " and Lote = " + SqlQuote(loss.lot) +
         " and Fornecedor = " + SqlQuote(loss.supplier) + " and Descricao = " + SqlQuote(CutTo(loss.component, 60));
}

// Any returned row counts as the loss's movement.
bool Movements::Found(const std::string& duplicateTest) { return unit_.firstRow(duplicateTest).has_value(); }

Movements::AddOutcome Movements::Add(int64_t number, const LossSnapshot& loss) {
  try {
    unit_.execute(
        "insert into MOVEST (CODMOVEST, ESTACAO, CODPERDA, DATA, CODPROD, LOTE, FORNECEDOR, LABORATORIO, DESCRICAO, "
        "QUANTIDADE, UNIDADE, USADOESTPREV, USADOESTCOR) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '1', '1')",
        {Value::MakeInt(number), TextOrNull(loss.station), TextOrNull(loss.number),
         Value::MakeDate(loss.date.value_or(0)), TextOrNull(loss.dcb), TextOrNull(loss.lot),
         TextOrNull(loss.supplier), TextOrNull(loss.location), TextOrNull(CutTo(loss.component, 60)),
         StockValue(loss.quantity), TextOrNull(CutTo(loss.unit, 5))});
  } catch (const DbError& error) {
    // These are left to the unit's owner rather than reported as a refusal.
    if (IsConnectionLost(error) || IsWriteConflict(error)) throw;
    // The primary key is already used, for example by another workstation that took the same max
    // plus one; the caller tries the next number.
    if (IsKeyViolation(error)) return {Added::NumberTaken, {}};
    return {Added::Refused, error.what()};
  }
  return {Added::Stored, {}};
}

std::vector<Movements::Movement> Movements::OfLoss(const std::string& station, const std::string& lossNumber) {
  std::vector<Movement> found;
  for (const std::vector<Value>& row :
       unit_.rows("select CODMOVEST, DESCRICAO, LOTE, FORNECEDOR, LABORATORIO, UNIDADE, QUANTIDADE, USADOESTPREV, "
                  "USADOESTCOR from MOVEST where ESTACAO = ? and CODPERDA = ? order by CODMOVEST",
                  {Value::MakeText(station), Value::MakeText(lossNumber)})) {
    Movement movement;
    // Rescale to scale 0 gives the whole number of the scaled CODMOVEST.
    movement.number = Rescale(row[0].number, row[0].scale, 0);
    movement.description = TextOrEmpty(row[1]);
    movement.lot = TextOrEmpty(row[2]);
    movement.supplier = TextOrEmpty(row[3]);
    movement.location = TextOrEmpty(row[4]);
    movement.unit = TextOrEmpty(row[5]);
    movement.quantity = StockAmount(row[6]);
    // Marked only when both balance flags are "1"; null or any other text counts as unhandled.
    movement.marked = TextOrEmpty(row[7]) == "1" && TextOrEmpty(row[8]) == "1";
    found.push_back(std::move(movement));
  }
  return found;
}

void Movements::Remove(int64_t number) {
  unit_.execute("delete from MOVEST where CODMOVEST = ?", {Value::MakeInt(number)});
}
