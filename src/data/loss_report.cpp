/*
 * Reads losses for a report: LossReportSelect turns a filter of period, motive, component prefix,
 * workstation and controlled flag into one parameterised SELECT, ReadLossReport runs it in its own
 * transaction and sorts the rows by date then component, and the remaining functions give the
 * headers, cells and captions that show them. Each row keeps the motive text and, for a text of
 * the list, its number.
 */
#include "data/loss_report.h"

#include "data/loss_motives.h"
#include "db/typed_text.h"

#include <algorithm>

namespace {

// The columns read, in the order RowOf takes them.
constexpr const char* kColumns =
    "select P.DATA, P.COMPONENTE, P.DCB, P.LOTE, P.FORNECEDOR, P.LABORATORIO, P.QUANTIDADE, P.UNIDADE, "
    "P.MOTIVO, P.ESTACAO, P.RESPONSAVEL from PERDAS P";

// The texts are moved out of the values (the next fetch fills them anew).
LossReportRow RowOf(std::vector<Value>& v) {
  // NULL or any non-text value comes out as an empty text.
  const auto take = [&](int i) { return v[i].kind == Value::Text ? std::move(v[i].bytes) : std::string(); };
  LossReportRow row;
  // A value that is neither timestamp nor date, NULL included, leaves the row's default date.
  if (v[0].kind == Value::Timestamp || v[0].kind == Value::Date) row.date = v[0].when;
  row.component = take(1);
  row.dcb = take(2);
  row.lot = take(3);
  row.supplier = take(4);
  row.location = take(5);
  // Quantities are brought to the report's single scale, whatever scale the column has, so
  // FormatReportQuantity prints them all alike.
  if (v[6].kind == Value::Scaled) row.quantity = Rescale(v[6].number, v[6].scale, kReportQuantityScale);
  row.unit = take(7);
  row.motive = take(8);
  // A typed motive not in the list gets 0, which leaves the number cell blank.
  row.motiveNumber = MotiveNumber(row.motive);
  row.station = take(9);
  row.responsible = take(10);
  return row;
}

}  // namespace

// The last day is the day before the next month's first, so month lengths and leap years come from
// DaysFromCivil; in month 12 the next month is 1 of the following year.
LossReportFilter CurrentMonthFilter(int32_t today) {
  const CivilDate date = CivilFromDays(today);
  LossReportFilter filter;
  filter.from = DaysFromCivil(date.year, date.month, 1);
  const int nextYear = date.month == 12 ? date.year + 1 : date.year;
  const int nextMonth = date.month == 12 ? 1 : date.month + 1;
  filter.to = DaysFromCivil(nextYear, nextMonth, 1) - 1;
  return filter;
}

SqlWithParams LossReportSelect(const LossReportFilter& filter) {
  // The period is whole days: from the first day's midnight to, and not including, the
  // midnight after the last day, so a loss at any time of the last day is in.
  SqlWithParams select{std::string(kColumns) + " where P.DATA >= ? and P.DATA < ?",
                       {Value::MakeTimestamp(DateTime{filter.from, 0}),
                        Value::MakeTimestamp(DateTime{filter.to + 1, 0})}};
  // Motive 0, or any number outside 1 to 9, adds no condition and so takes every motive.
  if (filter.motive >= 1 && filter.motive <= kMotiveCount) {
    select.sql += " and P.MOTIVO = ?";
    select.params.push_back(Value::MakeText(kLossMotives[filter.motive - 1]));
  }
  if (!filter.component.empty()) {
    // A prefix match on the stored name, so Vit takes every Vitamina.
    select.sql += " and P.COMPONENTE starting with ?";
    select.params.push_back(Value::MakeText(filter.component));
  }
  if (!filter.station.empty()) {
    select.sql += " and P.ESTACAO = ?";
    select.params.push_back(Value::MakeText(filter.station));
  }
  // Controlled as the component look-up reads it: CONTROLADA beginning with S or s.
  if (filter.controlledOnly)
    select.sql +=
        " and exists (select 1 from COMPONEN C where C.COMPONENTE = P.COMPONENTE"
        " and upper(C.CONTROLADA) starting with 'S')";
  return select;
}

std::vector<LossReportRow> ReadLossReport(Connection& connection, const LossReportFilter& filter,
                                          const std::function<void(std::size_t)>& eachRow) {
  const SqlWithParams select = LossReportSelect(filter);
  std::vector<LossReportRow> rows;
  // The whole read runs in one transaction, committed only after the last row.
  Transaction transaction(connection);
  Statement statement(connection, transaction, select.sql);
  statement.open(select.params);
  std::vector<Value> values;
  while (statement.fetch(values)) {
    rows.push_back(RowOf(values));
    // The callback gets the count read so far, once per row.
    if (eachRow) eachRow(rows.size());
  }
  statement.close();
  transaction.commit();
  // Ordered here rather than by the engine, which sorts whole rows more slowly: the row
  // numbers are sorted, then each row is moved once into its place.
  std::vector<uint32_t> order(rows.size());
  for (uint32_t i = 0; i < order.size(); ++i) order[i] = i;
  // Stable, so losses of equal date and name keep the order the server sent them in; names compare
  // byte by byte.
  std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
    const LossReportRow& x = rows[a];
    const LossReportRow& y = rows[b];
    return x.date != y.date ? x.date < y.date : x.component < y.component;
  });
  std::vector<LossReportRow> sorted;
  sorted.reserve(rows.size());
  // Each row is moved once from its fetch slot into sorted order.
  for (uint32_t i : order) sorted.push_back(std::move(rows[i]));
  return sorted;
}

std::vector<std::string> LossStations(Connection& connection) {
  // The workstations register; a loss keeps the first two characters of the code.
  std::vector<std::string> stations;
  Transaction transaction(connection);
  Statement statement(connection, transaction, "select ESTACAO from ESTACOES order by ESTACAO");
  statement.open();
  std::vector<Value> values;
  while (statement.fetch(values)) {
    std::string station = TextOrEmpty(values[0]).substr(0, 2);
    // Codes come sorted, so equal two-character prefixes are adjacent and comparing with the last
    // one kept drops them: AB1, AB2, CD give AB, CD. Empty codes are skipped.
    if (!station.empty() && (stations.empty() || stations.back() != station)) stations.push_back(std::move(station));
  }
  statement.close();
  transaction.commit();
  return stations;
}

const std::vector<std::string>& LossReportHeaders() {
  static const std::vector<std::string> headers = {
      "Data",       "Componente", "DCB / Reg MS", "Lote",    "Fornecedor", "Local",
      "Quantidade", "Unidade",    "N\xBA",        "Motivo",  "Esta\xE7\xE3o", "Respons\xE1vel"};
  return headers;
}

std::vector<std::string> LossReportCells(const LossReportRow& row) {
  return {FormatDateBr(row.date.days),
          row.component,
          row.dcb,
          row.lot,
          row.supplier,
          row.location,
          FormatReportQuantity(row.quantity),
          row.unit,
          row.motiveNumber ? std::to_string(row.motiveNumber) : std::string(),
          row.motive,
          row.station,
          row.responsible};
}

// Indexes into LossReportHeaders: 6 is Quantidade and 8 the motive number.
bool IsNumberColumn(int column) { return column == 6 || column == 8; }

std::string FormatReportQuantity(int64_t quantity) { return ExactDecimalText(quantity, -kReportQuantityScale); }

// 2 and Avaria give 2 - Avaria; 0 leaves the text alone.
std::string MotiveCaption(int number, const std::string& motive) {
  return number ? std::to_string(number) + " - " + motive : motive;
}

std::string DescribePeriod(const LossReportFilter& filter) {
  return FormatDateBr(filter.from) + " a " + FormatDateBr(filter.to);
}

std::string DescribeFilter(const LossReportFilter& filter) {
  std::string text = "Motivo: ";
  text += filter.motive ? MotiveCaption(filter.motive, kLossMotives[filter.motive - 1]) : "todos";
  // The component shows with an ellipsis because the select takes it as a prefix.
  text += "; Componente: " + (filter.component.empty() ? std::string("todos") : filter.component + "...");
  text += std::string("; Somente controlados: ") + (filter.controlledOnly ? "sim" : "n\xE3o");
  text += "; Esta\xE7\xE3o: " + (filter.station.empty() ? std::string("todas") : filter.station);
  return text;
}
