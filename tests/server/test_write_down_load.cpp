// Two workstations write down losses on the same three lots as fast as they can, through
// the Firebird server. Each workstation is a separate process (this program started again
// with "--workstation NN") running the program's own core: data module, loss rules and
// stock write-down, without a screen. Afterwards every loss has exactly one movement, no
// movement number is used twice, and each lot's balances are its start minus the sum of
// its losses (the cut-down ones included). KES_SERVER_ADDRESS is the server
// ("127.0.0.1/3053"); without it the test is skipped.
#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

#include <chrono>
#include <cmath>
#include <cstdio>

#include "app/session.h"
#include "data/component_choice.h"
#include "data/data_module.h"
#include "data/loss_rules.h"
#include "platform/messages.h"
#include "stock/stock_write_down.h"
#include "support/fake_loss_view.h"
#include "support/fake_write_down_view.h"
#include "support/fixtures.h"

namespace {

constexpr int kLossesPerStation = 200;
const char* const kStations[] = {"71", "72"};
const char* const kComponent = "Carga de Baixa Simultanea";

// The three lots: name, unit, start balance, and the quantity and unit of every loss on it.
struct LotPlan {
  const char* lot;
  const char* unit;
  double start;
  const char* lossQuantity;
  const char* lossUnit;
  double factor;  // loss unit -> lot unit
};
// 1 g on 1000 G never runs out; 100 g on 10 KG and 0,5 g on 20 G run out and are cut down.
const LotPlan kLots[] = {
    {"CARGA-A", "G", 1000, "1", "g", 1},
    {"CARGA-B", "KG", 10, "100", "g", 0.001},
    {"CARGA-C", "G", 20, "0,5", "g", 1},
};

std::string Database(const std::string& address) { return address + ":C:\\kestroda\\dados\\kestroda.bd"; }

ConnectParams ServerParams(const std::string& address) {
  ConnectParams params;
  params.database = Database(address);
  params.password = "tamberlot";
  return params;
}

// One workstation's run, in its own process: posts the losses and prints one line of figures.
int RunWorkstation(const std::string& address, const std::string& station) {
  TempSuite folder;  // the trace file's place
  RecordingSink messages;
  SetMessageSink(&messages);
  Session session;
  session.station = station;
  session.storeCnpj = "11222333000181";
  ComponentChoice component;
  FakeLossView lossView;
  FakeWriteDownView view;
  DataModule dm;
  dm.SQLConnection1.setParam("Database", Database(address));
  dm.SQLConnection1.open();
  LossRules rules(dm, session, lossView, component);
  StockWriteDown writeDown(view);
  rules.posting().setWriteDown(&writeDown);
  dm.Perdas.open();

  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kLossesPerStation; ++i) {
    const LotPlan& plan = kLots[i % 3];
    CachedDataSet& perdas = dm.Perdas;
    perdas.insert();
    perdas.fieldByName("LOTE").setText(plan.lot);
    perdas.fieldByName("FORNECEDOR").setText("Quimifarma");
    perdas.fieldByName("COMPONENTE").setText(kComponent);
    perdas.fieldByName("QUANTIDADE").setText(plan.lossQuantity);
    perdas.fieldByName("UNIDADE").setText(plan.lossUnit);
    perdas.fieldByName("MOTIVO").setText("Avaria");
    perdas.fieldByName("DCB").setText("DCB-CARGA");
    perdas.fieldByName("LABORATORIO").setText("Almoxarifado");
    perdas.post();
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  rules.posting().setWriteDown(nullptr);
  SetMessageSink(nullptr);

  int unexpected = 0;
  std::string first;
  for (const std::string& text : messages.shown) {
    if (text == kWriteDownDone || text == kLossLargerThanBalance) continue;
    if (unexpected++ == 0) first = text;
  }
  std::printf("workstation %s: losses %d, movement numbers retried %d, lot balances retried %d, seconds %.2f, "
              "unexpected messages %d %s\n",
              station.c_str(), kLossesPerStation, writeDown.movementNumbersRetried(), writeDown.lotBalancesRetried(),
              seconds, unexpected, first.c_str());
  return 0;
}

double Number(const ConnectParams& params, const std::string& sql) {
  const auto rows = QueryRows(params, sql);
  return rows.empty() || rows[0][0] == "<null>" ? 0 : rows[0][0].toDouble();
}

}  // namespace

class WriteDownLoadTest : public QObject {
  Q_OBJECT
  std::string address_;

 private slots:
  void initTestCase() {
    address_ = qEnvironmentVariable("KES_SERVER_ADDRESS").toStdString();
    if (address_.empty()) QSKIP("KES_SERVER_ADDRESS is not set: the server is started by test.sh");
  }

  void twoWorkstationsOnTheSameLots() {
    const ConnectParams params = ServerParams(address_);
    const std::string stations = "('71', '72')";
    ExecSql(params, "delete from MOVEST where ESTACAO in " + stations);
    ExecSql(params, "delete from PERDAS where ESTACAO in " + stations);
    ExecSql(params, std::string("delete from ESTLOTE where DESCRICAO = '") + kComponent + "'");
    ExecSql(params, "delete from COMPONEN where CODIGO = 'CARGA01'");
    ExecSql(params, std::string("insert into COMPONEN (CODIGO, COMPONENTE, UNID, DCB) values ('CARGA01', '") +
                        kComponent + "', 'g', 'DCB-CARGA')");
    for (const LotPlan& plan : kLots)
      ExecSql(params, std::string("insert into ESTLOTE (DESCRICAO, LOTE, FORNECEDOR, CODIGO, SALDOPREVISTO, "
                                  "SALDOCORRENTE, UNIDADE, LABORATORIO) values ('") +
                          kComponent + "', '" + plan.lot + "', 'Quimifarma', 'CARGA01', " + std::to_string(plan.start) +
                          ", " + std::to_string(plan.start) + ", '" + plan.unit + "', 'Almoxarifado')");

    const auto start = std::chrono::steady_clock::now();
    std::vector<std::unique_ptr<QProcess>> workstations;
    for (const char* station : kStations) {
      auto process = std::make_unique<QProcess>();
      process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
      process->start(QCoreApplication::applicationFilePath(), {"--workstation", station});
      workstations.push_back(std::move(process));
    }
    int retried = 0;
    for (auto& process : workstations) {
      QVERIFY(process->waitForFinished(-1));
      QCOMPARE(process->exitStatus(), QProcess::NormalExit);
      QCOMPARE(process->exitCode(), 0);
      const QString report = QString::fromLocal8Bit(process->readAllStandardOutput()).trimmed();
      qInfo().noquote() << report;
      const QRegularExpressionMatch figures =
          QRegularExpression("numbers retried (\\d+), lot balances retried (\\d+).*unexpected messages (\\d+)")
              .match(report);
      QVERIFY2(figures.hasMatch(), qPrintable(report));
      retried += figures.captured(1).toInt() + figures.captured(2).toInt();
      QCOMPARE(figures.captured(3).toInt(), 0);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    qInfo("losses %d, conflicts met and retried %d, seconds %.2f", kLossesPerStation * 2, retried, seconds);

    // One movement per loss, marked as handled; no movement number twice.
    QCOMPARE(Number(params, "select count(*) from PERDAS where ESTACAO in " + stations), 2.0 * kLossesPerStation);
    QCOMPARE(Number(params, "select count(*) from MOVEST where ESTACAO in " + stations), 2.0 * kLossesPerStation);
    QCOMPARE(Number(params, "select count(*) from MOVEST m where m.ESTACAO in " + stations +
                                " and m.USADOESTPREV = '1' and m.USADOESTCOR = '1' and exists (select 1 from PERDAS p "
                                "where p.ESTACAO = m.ESTACAO and cast(p.CODIGO as varchar(13)) = m.CODPERDA)"),
             2.0 * kLossesPerStation);
    QCOMPARE(Number(params, "select count(*) from (select CODMOVEST from MOVEST group by CODMOVEST having count(*) > 1)"),
             0.0);
    QCOMPARE(Number(params, "select count(*) from (select ESTACAO, CODPERDA from MOVEST where ESTACAO in " + stations +
                                " group by ESTACAO, CODPERDA having count(*) > 1)"),
             0.0);

    // Each lot lost exactly what its losses say, in its own unit; the cut-down losses hold
    // what was left when they came.
    for (const LotPlan& plan : kLots) {
      const std::string lot = std::string("LOTE = '") + plan.lot + "'";
      const double lost =
          Number(params, "select sum(QUANTIDADE) from PERDAS where ESTACAO in " + stations + " and " + lot) * plan.factor;
      const double current = Number(params, "select SALDOCORRENTE from ESTLOTE where " + lot);
      const double expected = Number(params, "select SALDOPREVISTO from ESTLOTE where " + lot);
      QVERIFY2(std::fabs(plan.start - lost - current) < 1e-6,
               qPrintable(QString("%1: start %2, lost %3, balance %4").arg(plan.lot).arg(plan.start).arg(lost).arg(current)));
      QVERIFY2(std::fabs(current - expected) < 1e-6, plan.lot);
      QVERIFY(current >= 0);
    }
  }
};

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  const qsizetype at = args.indexOf("--workstation");
  if (at > 0 && at + 1 < args.size())
    return RunWorkstation(qEnvironmentVariable("KES_SERVER_ADDRESS").toStdString(), args[at + 1].toStdString());
  WriteDownLoadTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "test_write_down_load.moc"
