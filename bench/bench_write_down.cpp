// The post of one loss to the end of its stock write-down, on a suite with benchmark-sized
// ESTLOTE and MOVEST, beside the engine's own time for the same statements run through the
// plain driver (no cached datasets, no trace file). The database is the suite's, reached
// embedded or, with an address as the first argument ("127.0.0.1/3053"), over TCP.
// Prints each figure as bench/figure.h does.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "domain/session.h"
#include "data/component_choice.h"
#include "store/data_module.h"
#include "data/loss_rules.h"
#include "data/loss_view.h"
#include "store/schema.h"
#include "db/sql_quote.h"
#include "platform/dates.h"
#include "platform/messages.h"
#include "stock/stock_write_down.h"
#include "support/headless_workstation.h"
#include "stock/write_down_view.h"
#include "figure.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point from) { return std::chrono::duration<double, std::milli>(Clock::now() - from).count(); }

double Median(std::vector<double> times) {
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

struct QuietSink : MessageSink {
  int shown = 0;
  std::string last;
  void Show(const std::string& text) override {
    ++shown;
    last = text;
  }
  bool Confirm(const std::string&) override { return true; }
};

struct Lot {
  std::string name, lot, supplier, location, unit, code, dcb;
};

std::string Text(const Value& v) { return v.kind == Value::Text ? v.bytes : std::string(); }

// A lot with a large balance whose component is registered under its name.
Lot PickLot(Connection& connection) {
  Transaction transaction(connection);
  Statement statement(connection, transaction,
                      "select first 1 e.DESCRICAO, e.LOTE, e.FORNECEDOR, e.LABORATORIO, e.UNIDADE, e.CODIGO, c.DCB "
                      "from ESTLOTE e join COMPONEN c on c.CODIGO = e.CODIGO and c.COMPONENTE = e.DESCRICAO "
                      "where e.SALDOCORRENTE > 1000 and e.LABORATORIO is not null and char_length(e.DESCRICAO) <= 60 "
                      "and c.DCB is not null");
  statement.open();
  std::vector<Value> row;
  if (!statement.fetch(row)) throw std::runtime_error("no lot with a balance above 1000");
  return {Text(row[0]), Text(row[1]), Text(row[2]), Text(row[3]), Text(row[4]), Text(row[5]), Text(row[6])};
}

}  // namespace

int main(int argc, char** argv) {
  const std::string address = argc > 1 ? argv[1] : "";
  const std::string database = address + ":C:\\kestroda\\dados\\kestroda.bd";
  const char* where = address.empty() ? "embedded" : "tcp";
  const int runs = 31;

  QuietSink sink;
  SetMessageSink(&sink);
  // A workstation as the program builds it, its views fakes. The list's re-read apart
  // after each post is left out: bench_search_typing measures the list's reads.
  HeadlessWorkstation station(SuiteFolder::FromEnvironment());
  Workstation& w = station.workstation;
  w.session.station = "91";
  w.session.storeCnpj = "11222333000181";
  w.lossRules.posting().setListChanged(nullptr);
  DataModule& dm = w.data;
  StockWriteDown& writeDown = w.writeDown;
  dm.stockDb.setParam("DataBase", database);
  dm.stockDb.open();
  Connection& connection = dm.stockDb.connection();
  const Lot lot = PickLot(connection);
  dm.losses.list().open();

  // The whole post, until the user can type again: the loss, its movement, the lot's
  // balances and marks in one unit of work, the posted row read back, the trace file. (The
  // program re-reads the list apart afterwards, on the search's reader.)
  std::vector<double> post;
  for (int i = 0; i < runs + 2; ++i) {
    CachedDataSet& perdas = dm.losses.list();
    perdas.insert();
    perdas.fieldByName("LOTE").setText(lot.lot);
    perdas.fieldByName("FORNECEDOR").setText(lot.supplier);
    perdas.fieldByName("COMPONENTE").setText(lot.name);
    perdas.fieldByName("QUANTIDADE").setText("0,001");
    perdas.fieldByName("UNIDADE").setText(lot.unit);
    perdas.fieldByName("MOTIVO").setText("Avaria");
    perdas.fieldByName("DCB").setText(lot.dcb);
    perdas.fieldByName("LABORATORIO").setText(lot.location);
    const auto start = Clock::now();
    perdas.post();
    if (i >= 2) post.push_back(Ms(start));  // the first two warm the caches
  }
  if (sink.last != kWriteDownDone) std::fprintf(stderr, "unexpected message: %s\n", sink.last.c_str());

  // A correction of the quantity: the earlier write-down given back, the new one made.
  std::vector<double> correction;
  for (int i = 0; i < runs + 2; ++i) {
    CachedDataSet& perdas = dm.losses.list();
    perdas.edit();
    perdas.fieldByName("QUANTIDADE").setText(i % 2 ? "0,001" : "0,002");
    const auto start = Clock::now();
    perdas.post();
    if (i >= 2) correction.push_back(Ms(start));
  }
  if (sink.last != kWriteDownDone) std::fprintf(stderr, "unexpected message: %s\n", sink.last.c_str());

  // The engine's own time: the statements of one post's unit of work (the loss, the posted
  // row read back, the last movement number, the duplicate test, the component, the lot
  // read locked and written, the movement), in one transaction, through the plain driver.
  const std::string movementColumns = ColumnList(MovestColumns()) + " ";
  const std::string readBack = "select " + ColumnList(PerdasStoredFields()) + " from PERDAS where ESTACAO = '92' and CODIGO = ?";
  const std::string last = "select max(CODMOVEST) from MOVEST";
  const std::string componentSelect = "select CODIGO, COMPONENTE, DENSIDADE from COMPONEN where COMPONENTE = ?";
  const std::string lotSelect =
      "select DESCRICAO, LOTE, FORNECEDOR, LABORATORIO, UNIDADE, SALDOCORRENTE, SALDOPREVISTO from ESTLOTE where "
      "CODIGO = ? and LOTE = ? and FORNECEDOR = ? and LABORATORIO = ? with lock";
  std::vector<double> engine, lastRead, duplicateRead;
  int64_t code = dm.stockDb.connection().queryScalar("select max(CODIGO) from PERDAS").number + 1000;
  for (int i = 0; i < runs + 2; ++i, ++code) {
    const std::string codeText = std::to_string(code);
    const std::string duplicate =
        "select " + movementColumns + "from MOVEST where Laboratorio = " + SqlQuote(lot.location) +
        " and  Estacao = '92' and CodPerda = " + SqlQuote(codeText) + " and CodProd = " + SqlQuote(lot.dcb) +
        " and Data = " + SqlQuote(FormatDateSql(Today())) + " and Lote = " + SqlQuote(lot.lot) +
        " and Fornecedor = " + SqlQuote(lot.supplier) + " and Descricao = " + SqlQuote(lot.name);
    const auto start = Clock::now();
    Transaction transaction(connection);
    auto select = [&](const std::string& sql, const std::vector<Value>& params = {}) {
      Statement statement(connection, transaction, sql);
      statement.open(params);
      std::vector<Value> row, first;
      while (statement.fetch(row))
        if (first.empty()) first = row;
      statement.close();
      return first;
    };
    auto execute = [&](const std::string& sql, const std::vector<Value>& params) {
      Statement(connection, transaction, sql).execute(params);
    };
    execute("insert into PERDAS (ESTACAO, CODIGO, DATA, LOTE, FORNECEDOR, COMPONENTE, QUANTIDADE, UNIDADE, DCB, "
            "LABORATORIO) values ('92', ?, current_date, ?, ?, ?, 0.001, ?, ?, ?)",
            {Value::MakeInt(code), Value::MakeText(lot.lot), Value::MakeText(lot.supplier), Value::MakeText(lot.name),
             Value::MakeText(lot.unit.substr(0, 3)), Value::MakeText(lot.dcb), Value::MakeText(lot.location)});
    select(readBack, {Value::MakeInt(code)});
    const auto lastStart = Clock::now();
    select(last);
    const double lastMs = Ms(lastStart);
    const auto duplicateStart = Clock::now();
    select(duplicate);
    const double duplicateMs = Ms(duplicateStart);
    select(componentSelect, {Value::MakeText(lot.name)});
    const std::vector<Value> lotKey = {Value::MakeText(lot.code), Value::MakeText(lot.lot), Value::MakeText(lot.supplier),
                                       Value::MakeText(lot.location)};
    select(lotSelect, lotKey);
    execute("update ESTLOTE set SALDOCORRENTE = SALDOCORRENTE - 0.001, SALDOPREVISTO = SALDOPREVISTO - 0.001 "
            "where CODIGO = ? and LOTE = ? and FORNECEDOR = ? and LABORATORIO = ?",
            lotKey);
    const std::vector<Value> lastRow = select(last);
    const int64_t number = (lastRow.empty() || lastRow[0].kind != Value::Scaled ? 0 : lastRow[0].number) + 1;
    execute("insert into MOVEST (CODMOVEST, ESTACAO, CODPERDA, DATA, CODPROD, LOTE, FORNECEDOR, LABORATORIO, "
            "DESCRICAO, QUANTIDADE, UNIDADE, USADOESTPREV, USADOESTCOR) values (?, '92', ?, current_date, ?, ?, ?, ?, "
            "?, 0.001, ?, '1', '1')",
            {Value::MakeInt(number), Value::MakeText(codeText), Value::MakeText(lot.dcb), Value::MakeText(lot.lot),
             Value::MakeText(lot.supplier), Value::MakeText(lot.location), Value::MakeText(lot.name),
             Value::MakeText(lot.unit)});
    transaction.commit();
    if (i >= 2) {
      engine.push_back(Ms(start));
      lastRead.push_back(lastMs);
      duplicateRead.push_back(duplicateMs);
    }
  }
  SetMessageSink(nullptr);

  const std::string suffix = std::string("_") + where;
  bench::Figure("write_down_post_ms" + suffix, Median(post), "ms")
      .below(address.empty() ? 30.0 : 60.0)
      .anchor("the unit's statements, plain driver " + bench::Format(Median(engine), 1, "ms"))
      .print();
  bench::Figure("write_down_correction_ms" + suffix, Median(correction), "ms")
      .below(address.empty() ? 40.0 : 80.0)
      .note("(a stored loss's quantity corrected: given back and written down again)")
      .print();
  bench::Figure("last_movement_read_ms" + suffix, Median(lastRead), "ms", 2).print();
  bench::Figure("duplicate_test_ms" + suffix, Median(duplicateRead), "ms", 2).print();
  bench::Figure("write_down_retries" + suffix,
                double(writeDown.movementNumbersRetried() + writeDown.lotBalancesRetried()), "", 0)
      .exactly(0)
      .print();
  return 0;
}
