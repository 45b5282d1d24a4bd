#pragma once
// The stock write-down of stored losses without a screen: a suite folder with a fresh
// embedded database (a component, lots added per case), and workstations on it, each with
// its session, data module, loss rules and write-down built as the program builds them, a
// fake of the busy state, the messages recorded and the trace file read back.
#include <QDir>
#include <QStringList>

#include <string>
#include <vector>

#include "domain/session.h"
#include "data/component_choice.h"
#include "store/data_module.h"
#include "data/loss_rules.h"
#include "platform/text.h"
#include "stock/stock_write_down.h"
#include "stock/write_down_trace.h"
#include "support/fake_loss_view.h"
#include "support/fake_write_down_view.h"
#include "support/fixtures.h"
#include "support/headless_workstation.h"

inline const char* const kWriteDownComponent = "Acido Ascorbico";

// One workstation.
struct Station {
  // `suite`: the suite folder of the station's trace file and local database.
  explicit Station(const std::string& station, const std::string& database = ":C:\\kestroda\\dados\\kestroda.bd",
                   const SuiteFolder& suite = SuiteFolder::FromEnvironment())
      : w(suite) {
    session.station = station;
    session.storeCnpj = "11222333000181";
    dm.stockDb.setParam("Database", database);
    dm.stockDb.open();
    dm.losses.list().open();
  }

  HeadlessWorkstation w;
  Session& session = w.workstation.session;
  FakeLossView& lossView = w.views->loss;
  FakeWriteDownView& view = w.views->writeDown;
  DataModule& dm = w.workstation.data;
  LossRules& rules = w.workstation.lossRules;
  StockWriteDown& writeDown = w.workstation.writeDown;

  struct LossText {
    std::string quantity = "1";
    std::string unit = "g";
    std::string component = kWriteDownComponent;
    std::string lot = "L1";
    std::string supplier = "Quimifarma";
    std::string location = "Almoxarifado";
    std::string dcb = "DCB001";
    std::string date = "05/03/24";
  };
  void fill(const LossText& loss) {
    CachedDataSet& perdas = dm.losses.list();
    perdas.fieldByName("DATA").setText(loss.date);
    perdas.fieldByName("LOTE").setText(loss.lot);
    perdas.fieldByName("FORNECEDOR").setText(loss.supplier);
    perdas.fieldByName("COMPONENTE").setText(loss.component);
    perdas.fieldByName("QUANTIDADE").setText(loss.quantity);
    perdas.fieldByName("UNIDADE").setText(loss.unit);
    perdas.fieldByName("MOTIVO").setText("Avaria");
    perdas.fieldByName("DCB").setText(loss.dcb);
    perdas.fieldByName("LABORATORIO").setText(loss.location);
  }
  // Inserts and posts a complete loss (the write-down runs in the post).
  void postLoss(const LossText& loss) {
    dm.losses.list().insert();
    fill(loss);
    dm.losses.list().post();
  }
  // Changes the current loss to `loss` and posts it again.
  void correct(const LossText& loss) {
    dm.losses.list().edit();
    fill(loss);
    dm.losses.list().post();
  }
};

struct WriteDownSuite {
  TempSuite folder;
  ConnectParams params = folder.createMainDatabase();
  ScopedRecorder messages;

  WriteDownSuite() { addComponent("C001", kWriteDownComponent, "DCB001"); }
  void addComponent(const std::string& code, const std::string& name, const std::string& dcb,
                    const std::string& unit = "g", const std::string& density = "null") const {
    ExecSql(params, "insert into COMPONEN (CODIGO, COMPONENTE, UNID, DCB, DENSIDADE) values ('" + code + "', '" + name +
                        "', '" + unit + "', '" + dcb + "', " + density + ")");
  }
  void addLot(const std::string& unit, const std::string& current, const std::string& expected,
              const std::string& code = "C001", const std::string& lot = "L1",
              const std::string& name = kWriteDownComponent, const std::string& supplier = "Quimifarma",
              const std::string& location = "Almoxarifado") const {
    ExecSql(params,
            "insert into ESTLOTE (DESCRICAO, LOTE, FORNECEDOR, CODIGO, SALDOPREVISTO, SALDOCORRENTE, UNIDADE, "
            "LABORATORIO) values ('" + name + "', '" + lot + "', '" + supplier + "', '" + code + "', " + expected +
                ", " + current + ", '" + unit + "', '" + location + "')");
  }
  // SALDOCORRENTE and SALDOPREVISTO of a lot.
  QStringList balances(const std::string& lot = "L1", const std::string& location = "Almoxarifado") const {
    const auto rows = QueryRows(params, "select SALDOCORRENTE, SALDOPREVISTO from ESTLOTE where LOTE = '" + lot +
                                            "' and LABORATORIO = '" + location + "'");
    return rows.empty() ? QStringList() : rows[0];
  }
  std::vector<QStringList> movements() const {
    return QueryRows(params,
                     "select CODMOVEST, ESTACAO, NPEDIDO, CODCOMPRA, CODPERDA, CODIGOCQ, NFORMULA, NITEM, CODPROD, "
                     "NNOTAFISCAL, FORNECEDOR, LOTE, cast(DATA as varchar(10)), DESCRICAO, QUANTIDADE, UNIDADE, "
                     "USADOESTPREV, USADOESTCOR, LABORATORIO, CONTROLADA from MOVEST order by CODMOVEST");
  }
  // Lot, quantity and unit of each movement, in number order.
  std::vector<QStringList> movementSummary() const {
    return QueryRows(params, "select LOTE, QUANTIDADE, UNIDADE from MOVEST order by CODMOVEST");
  }
  QString lossQuantity() const {
    return QueryRows(params, "select QUANTIDADE from PERDAS order by CODIGO desc")[0][0];
  }
  // The trace file's lines (split at CR LF only, so line 14 keeps its lone CR).
  QStringList trace() const {
    const std::string bytes = ReadWholeFile(WriteDownTrace(folder.folder()).path());
    QStringList lines = QString::fromStdString(Cp1252ToUtf8(bytes)).split("\r\n");
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
  }
  QStringList shown() const {
    QStringList texts;
    for (const std::string& text : messages.shown) texts << QString::fromStdString(Cp1252ToUtf8(text));
    return texts;
  }
};

inline QStringList Utf8List(std::initializer_list<std::string> texts) {
  QStringList list;
  for (const std::string& text : texts) list << QString::fromStdString(Cp1252ToUtf8(text));
  return list;
}
