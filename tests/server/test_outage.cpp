// The Firebird server stops in the middle of the work, and may start again: every action
// of a workstation (insert, post, re-read, write-down, close) tells the user in Portuguese,
// loses nothing typed, stores nothing twice, and works again once the server is back,
// without a restart of the program. The private server of test.sh is stopped and started
// with scripts/start-server.sh; KES_SERVER_ADDRESS and KES_SERVER_SUITE name it.
#include <QDateTime>
#include <QProcess>
#include <QtTest>

#include <memory>

#include "domain/session.h"
#include "app/shutdown.h"
#include "data/component_choice.h"
#include "store/data_module.h"
#include "data/loss_rules.h"
#include "stock/stock_write_down.h"
#include "support/fake_loss_view.h"
#include "support/fake_write_down_view.h"
#include "support/fixtures.h"
#include "support/headless_workstation.h"

namespace {

const char* const kNoConnection = "Sem conex\343o com o servidor de dados (";

bool Server(const QStringList& arguments) {
  QProcess script;
  // What the sanitizer build preloads into the test programs is not for the server.
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.remove("LD_PRELOAD");
  script.setProcessEnvironment(environment);
  script.start("bash", QStringList{QString(KES_SOURCE_DIR) + "/scripts/start-server.sh"} + arguments);
  return script.waitForFinished(60000) && script.exitCode() == 0;
}

bool HasText(const std::vector<std::string>& messages, const std::string& part) {
  for (const std::string& message : messages)
    if (message.find(part) != std::string::npos) return true;
  return false;
}

// One workstation over the server: its own session, data module, loss rules and write-down.
struct ServerStation {
  TempSuite folder;  // the trace file's and the marker file's place
  HeadlessWorkstation station{folder.folder()};
  Session& session = station.workstation.session;
  FakeLossView& view = station.views->loss;
  FakeWriteDownView& busy = station.views->writeDown;
  DataModule& dm = station.workstation.data;
  LossRules& rules = station.workstation.lossRules;

  explicit ServerStation(const std::string& address) {
    session.station = "81";
    dm.stockDb.setParam("DataBase", address + ":C:\\kestroda\\dados\\kestroda.bd");
    dm.stockDb.open();
    dm.losses.list().open();
  }

  void fill(const std::string& component) {
    CachedDataSet& perdas = dm.losses.list();
    perdas.fieldByName("LOTE").setText("QUEDA-1");
    perdas.fieldByName("FORNECEDOR").setText("Quimifarma");
    perdas.fieldByName("COMPONENTE").setText(component);
    perdas.fieldByName("QUANTIDADE").setText("1");
    perdas.fieldByName("UNIDADE").setText("g");
    perdas.fieldByName("LABORATORIO").setText("Almoxarifado");
  }
};

}  // namespace

// What every case starts from: a workstation over the server, the recorded messages and a
// component name of the case's own (the served suite lives on between runs).
struct OutageCase {
  std::string component;
  ScopedRecorder messages;
  ServerStation w;
  CachedDataSet& perdas = w.dm.losses.list();

  OutageCase(const std::string& address, const char* action, bool restarted)
      : component("Queda " + std::string(action) + (restarted ? " volta " : " parado ") +
                  std::to_string(QDateTime::currentMSecsSinceEpoch())),
        w(address) {}

  // A new loss typed in, not yet posted.
  void typeNewLoss() {
    perdas.insert();
    w.fill(component);
  }
};

class OutageTest : public QObject {
  Q_OBJECT
  std::string address_;
  QString suite_;
  ConnectParams params_;

  int count(const std::string& sql) {
    const auto rows = QueryRows(params_, sql);
    return rows.empty() ? -1 : rows[0][0].toInt();
  }
  // Each action twice: the server stopped, and stopped then started again.
  static void stoppedOrRestarted() {
    QTest::addColumn<bool>("restarted");
    QTest::newRow("server stopped") << false;
    QTest::newRow("stopped then restarted") << true;
  }

 private slots:
  void initTestCase() {
    address_ = qEnvironmentVariable("KES_SERVER_ADDRESS").toStdString();
    suite_ = qEnvironmentVariable("KES_SERVER_SUITE");
    if (address_.empty() || suite_.isEmpty()) QSKIP("KES_SERVER_ADDRESS is not set: the server is started by test.sh");
    params_.database = address_ + ":C:\\kestroda\\dados\\kestroda.bd";
    params_.password = "tamberlot";
  }
  // The server runs again after every case (started anew only when a case left it stopped).
  void cleanup() {
    if (!address_.empty() && !Server({"status"})) QVERIFY(Server({"start", suite_}));
  }

  void insert_data() { stoppedOrRestarted(); }
  void insert();
  void post_data() { stoppedOrRestarted(); }
  void post();
  void reread_data() { stoppedOrRestarted(); }
  void reread();
  void writeDown_data() { stoppedOrRestarted(); }
  void writeDown();
  void close_data() { stoppedOrRestarted(); }
  void close();
};

void OutageTest::insert() {
  QFETCH(bool, restarted);
  OutageCase c(address_, "insert", restarted);
  ScopedRecorder& messages = c.messages;
  CachedDataSet& perdas = c.perdas;
  const int rows = perdas.recordCount();
  QVERIFY(Server({"stop"}));
  perdas.insert();
  QCOMPARE(messages.shown.size(), std::size_t(1));
  QVERIFY(HasText(messages.shown, kNoConnection));
  QCOMPARE(perdas.state(), DataSetState::Browse);  // no empty row left behind
  QCOMPARE(perdas.recordCount(), rows);
  if (!restarted) return;
  QVERIFY(Server({"start", suite_}));
  perdas.insert();
  QCOMPARE(perdas.state(), DataSetState::Insert);
  QVERIFY(perdas.fieldByName("CODIGO").asInteger() > 0);
  QCOMPARE(messages.shown.size(), std::size_t(1));
}

void OutageTest::post() {
  QFETCH(bool, restarted);
  OutageCase c(address_, "post", restarted);
  ScopedRecorder& messages = c.messages;
  CachedDataSet& perdas = c.perdas;
  const std::string& component = c.component;
  c.typeNewLoss();
  QVERIFY(Server({"stop"}));
  perdas.post();
  QCOMPARE(messages.shown.size(), std::size_t(1));
  QVERIFY(HasText(messages.shown, kLossNotStored));
  QVERIFY(HasText(messages.shown, kNoConnection));
  QCOMPARE(perdas.state(), DataSetState::Edit);  // what was typed stays
  QCOMPARE(perdas.fieldByName("COMPONENTE").asText(), component);
  if (!restarted) return;
  QVERIFY(Server({"start", suite_}));
  perdas.post();
  QCOMPARE(perdas.state(), DataSetState::Browse);
  QCOMPARE(count("select count(*) from PERDAS where COMPONENTE = '" + component + "'"), 1);
}

void OutageTest::reread() {
  QFETCH(bool, restarted);
  OutageCase c(address_, "reread", restarted);
  QVERIFY(Server({"stop"}));
  try {
    c.w.rules.ReloadLossList(LossOrder::Component);
    QFAIL("a re-read without a server went through");
  } catch (const DbError& error) {
    QVERIFY2(std::string(error.what()).starts_with(kNoConnection), error.what());
  }
  if (!restarted) return;
  QVERIFY(Server({"start", suite_}));
  c.w.rules.ReloadLossList(LossOrder::Component);
  QVERIFY(c.perdas.active());
}

void OutageTest::writeDown() {
  QFETCH(bool, restarted);
  OutageCase c(address_, "writedown", restarted);
  ServerStation& w = c.w;
  CachedDataSet& perdas = c.perdas;
  ScopedRecorder& messages = c.messages;
  const std::string& component = c.component;
  c.typeNewLoss();
  perdas.post();  // stored, and written down while the server runs
  const std::string code = std::to_string(perdas.fieldByName("CODIGO").asInteger());
  const std::string movements =
      "select count(*) from MOVEST where CODPERDA = '" + code + "' and DESCRICAO = '" + component + "'";
  QCOMPARE(count(movements), 1);
  messages.shown.clear();
  w.busy.calls.clear();
  QVERIFY(Server({"stop"}));
  // A correction posted while the server is down: nothing of it is written, the user is
  // told, the loss stays on the screen in edit.
  perdas.edit();
  perdas.fieldByName("QUANTIDADE").setText("2");
  perdas.post();
  QVERIFY(!HasText(messages.shown, kWriteDownDone));
  QVERIFY(HasText(messages.shown, kNoConnection));
  QCOMPARE(perdas.state(), DataSetState::Edit);
  QVERIFY(!w.busy.busy);  // the busy state ended
  if (!restarted) return;
  QVERIFY(Server({"start", suite_}));
  perdas.fieldByName("JUSTIFICATIVA").setText("de novo");
  perdas.post();
  QCOMPARE(count(movements), 1);  // the correction replaced the movement: never twice
  QCOMPARE(count("select count(*) from MOVEST where CODPERDA = '" + code + "' and QUANTIDADE = 2"), 1);
  QVERIFY(!w.busy.busy);
}

// The clean-up cannot run while the server is down; the window closes all the same.
void OutageTest::close() {
  QFETCH(bool, restarted);
  OutageCase c(address_, "close", restarted);
  ExecSql(params_, "insert into PERDAS (ESTACAO, CODIGO, COMPONENTE) values ('81', 990001, 'Incompleta')");
  QVERIFY(Server({"stop"}));
  const std::string failure = FormCloseSteps(c.w.dm);
  QVERIFY2(failure.starts_with(kNoConnection), failure.c_str());
  if (!restarted) {
    QVERIFY(Server({"start", suite_}));
    ExecSql(params_, "delete from PERDAS where CODIGO = 990001");
    return;
  }
  QVERIFY(Server({"start", suite_}));
  QCOMPARE(FormCloseSteps(c.w.dm), std::string());
  QCOMPARE(count("select count(*) from PERDAS where CODIGO = 990001"), 0);
}

QTEST_GUILESS_MAIN(OutageTest)
#include "test_outage.moc"
