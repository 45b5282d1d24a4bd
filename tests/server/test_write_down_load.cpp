// Several workstations write down losses on the same three lots as fast as they can,
// through the Firebird server, correcting and deleting some of them as they go. Each
// workstation is a separate process (this program started again with "--workstation NN")
// running the program's own core: data module, loss rules and stock write-down, without a
// screen. Afterwards every loss that exists has exactly one movement, no movement number is
// used twice, no write-down gave up, and each lot's balances are its start minus the sum of
// the losses that exist on it. The number of workstations and of losses each comes from
// the arguments ("--stations 8 --losses 150"; 2 and 200 when not given). KES_SERVER_ADDRESS
// is the server ("127.0.0.1/3053"); without it the test is skipped.
#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

#include <chrono>
#include <cmath>
#include <cstdio>

#include "domain/session.h"
#include "data/component_choice.h"
#include "store/data_module.h"
#include "data/loss_rules.h"
#include "platform/messages.h"
#include "stock/stock_write_down.h"
#include "support/fake_loss_view.h"
#include "support/fake_write_down_view.h"
#include "support/fixtures.h"
#include "support/headless_workstation.h"

namespace {

int gStations = 2;
int gLosses = 200;
const char* const kComponent = "Carga de Baixa Simultanea";

// The three lots: name, unit, start balance, and the quantity of a loss on it (in g).
struct LotPlan {
  const char* lot;
  const char* unit;
  double start;
  const char* lossQuantity;
  const char* correctedQuantity;  // what a correction makes of it
  double factor;                  // g -> lot unit
};
// Large enough never to run out: every loss is written down whole.
const LotPlan kLots[] = {
    {"CARGA-A", "G", 100000, "1", "10", 1},
    {"CARGA-B", "KG", 1000, "100", "1000", 0.001},
    {"CARGA-C", "G", 100000, "0,5", "5", 1},
};

std::string StationCode(int index) { return std::to_string(71 + index); }

std::string StationList() {
  std::string list;
  for (int i = 0; i < gStations; ++i) list += (i ? ", '" : "('") + StationCode(i) + "'";
  return list + ")";
}

std::string Database(const std::string& address) { return address + ":C:\\kestroda\\dados\\kestroda.bd"; }

ConnectParams ServerParams(const std::string& address) {
  ConnectParams params;
  params.database = Database(address);
  params.password = "tamberlot";
  return params;
}

void FillLoss(CachedDataSet& perdas, const LotPlan& plan, bool corrected) {
  perdas.fieldByName("LOTE").setText(plan.lot);
  perdas.fieldByName("FORNECEDOR").setText("Quimifarma");
  perdas.fieldByName("COMPONENTE").setText(kComponent);
  perdas.fieldByName("QUANTIDADE").setText(corrected ? plan.correctedQuantity : plan.lossQuantity);
  perdas.fieldByName("UNIDADE").setText("g");
  perdas.fieldByName("MOTIVO").setText("Avaria");
  perdas.fieldByName("DCB").setText("DCB-CARGA");
  perdas.fieldByName("LABORATORIO").setText("Almoxarifado");
}

// One workstation's run, in its own process: posts its losses, correcting every fifth
// (another lot and its corrected quantity) and deleting every seventh right after its post,
// and prints one line of figures.
int RunWorkstation(const std::string& address, const std::string& station) {
  TempSuite folder;  // the trace file's place
  RecordingSink messages;
  SetMessageSink(&messages);
  HeadlessWorkstation w(folder.folder());
  Session& session = w.workstation.session;
  session.station = station;
  session.storeCnpj = "11222333000181";
  DataModule& dm = w.workstation.data;
  dm.stockDb.setParam("Database", Database(address));
  dm.stockDb.open();
  dm.losses.list().open();

  int corrected = 0, deleted = 0, notStored = 0;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < gLosses; ++i) {
    CachedDataSet& perdas = dm.losses.list();
    perdas.insert();
    FillLoss(perdas, kLots[i % 3], false);
    perdas.post();
    if (perdas.state() != DataSetState::Browse) {  // refused: told, kept on the screen
      ++notStored;
      perdas.cancel();
      continue;
    }
    if (i % 5 == 4) {
      perdas.edit();
      FillLoss(perdas, kLots[(i + 1) % 3], true);
      perdas.post();
      ++corrected;
    } else if (i % 7 == 6) {
      perdas.deleteRecord();
      ++deleted;
    }
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  SetMessageSink(nullptr);

  int unexpected = 0;
  std::string first;
  for (const std::string& text : messages.shown) {
    if (text == kWriteDownDone) continue;
    if (unexpected++ == 0) first = text;
  }
  std::printf("workstation %s: losses %d, corrected %d, deleted %d, not stored %d, movement numbers retried %d, "
              "lot balances retried %d, units retried %d, seconds %.2f, unexpected messages %d %s\n",
              station.c_str(), gLosses, corrected, deleted, notStored, w.workstation.writeDown.movementNumbersRetried(),
              w.workstation.writeDown.lotBalancesRetried(), w.workstation.lossRules.posting().unitsRetried(), seconds, unexpected, first.c_str());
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

  void workstationsOnTheSameLots() {
    const ConnectParams params = ServerParams(address_);
    const std::string stations = StationList();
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
    for (int i = 0; i < gStations; ++i) {
      auto process = std::make_unique<QProcess>();
      process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
      process->start(QCoreApplication::applicationFilePath(),
                     {"--workstation", QString::fromStdString(StationCode(i)), "--losses", QString::number(gLosses)});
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
          QRegularExpression("not stored (\\d+), movement numbers retried (\\d+), lot balances retried (\\d+), "
                             "units retried (\\d+).*unexpected messages (\\d+)")
              .match(report);
      QVERIFY2(figures.hasMatch(), qPrintable(report));
      QCOMPARE(figures.captured(1).toInt(), 0);  // no post gave up
      retried += figures.captured(2).toInt() + figures.captured(3).toInt() + figures.captured(4).toInt();
      QCOMPARE(figures.captured(5).toInt(), 0);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    qInfo("workstations %d, losses %d each, conflicts met and retried %d, seconds %.2f", gStations, gLosses, retried,
          seconds);

    // Every loss that exists has exactly one movement, marked as handled, and no movement
    // is left without its loss; no movement number twice.
    const double losses = Number(params, "select count(*) from PERDAS where ESTACAO in " + stations);
    QVERIFY(losses > 0);
    QCOMPARE(Number(params, "select count(*) from MOVEST where ESTACAO in " + stations), losses);
    QCOMPARE(Number(params, "select count(*) from PERDAS p where p.ESTACAO in " + stations +
                                " and (select count(*) from MOVEST m where m.ESTACAO = p.ESTACAO and m.CODPERDA = "
                                "cast(p.CODIGO as varchar(13)) and m.LOTE = p.LOTE and m.QUANTIDADE = p.QUANTIDADE "
                                "and m.USADOESTPREV = '1' and m.USADOESTCOR = '1') <> 1"),
             0.0);
    QCOMPARE(Number(params, "select count(*) from (select CODMOVEST from MOVEST group by CODMOVEST having count(*) > 1)"),
             0.0);

    // Each lot lost exactly what the losses on it say, in its own unit.
    for (const LotPlan& plan : kLots) {
      const std::string lot = std::string("LOTE = '") + plan.lot + "'";
      const double lost =
          Number(params, "select sum(QUANTIDADE) from PERDAS where ESTACAO in " + stations + " and " + lot) * plan.factor;
      const double current = Number(params, "select SALDOCORRENTE from ESTLOTE where " + lot);
      const double expected = Number(params, "select SALDOPREVISTO from ESTLOTE where " + lot);
      QVERIFY2(std::fabs(plan.start - lost - current) < 1e-6,
               qPrintable(QString("%1: start %2, lost %3, balance %4").arg(plan.lot).arg(plan.start).arg(lost).arg(current)));
      QVERIFY2(std::fabs(current - expected) < 1e-6, plan.lot);
    }
  }
};

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QStringList args = app.arguments();
  auto take = [&](const QString& name, int& value) {
    const qsizetype at = args.indexOf(name);
    if (at <= 0 || at + 1 >= args.size()) return;
    value = args[at + 1].toInt();
    args.remove(at, 2);
  };
  take("--stations", gStations);
  take("--losses", gLosses);
  const qsizetype at = args.indexOf("--workstation");
  if (at > 0 && at + 1 < args.size())
    return RunWorkstation(qEnvironmentVariable("KES_SERVER_ADDRESS").toStdString(), args[at + 1].toStdString());
  WriteDownLoadTest test;
  return QTest::qExec(&test, args);
}

#include "test_write_down_load.moc"
