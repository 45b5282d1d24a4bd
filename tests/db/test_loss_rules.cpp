// The rules of the loss list without a screen: a data module on a fresh embedded database,
// the session of station 01, and a fake of the loss screen. Each case seeds PERDAS, puts
// the cursor on a loss, says whether the component last looked up is controlled, runs a
// few actions, and checks the messages in order, the current loss and the rows stored.
#include <QtTest>

#include <memory>

#include "domain/session.h"
#include "data/component_choice.h"
#include "store/data_module.h"
#include "data/loss_rules.h"
#include "db/connection.h"
#include "platform/error_handler.h"
#include "stock/stock_write_down.h"
#include "stock/write_down_trace.h"
#include "support/fake_write_down_view.h"
#include "support/fake_loss_view.h"
#include "support/fixtures.h"
#include "support/headless_workstation.h"

namespace {

// Loss `code` of station 01, on day 9 + code of January 2024, component AAA, BBB, ...;
// complete, or incomplete for want of its DCB.
std::string SeedSql(int code, bool complete) {
  const std::string day = (code + 9 < 10 ? "0" : "") + std::to_string(code + 9);
  const std::string component(3, char('A' + code - 1));
  return "insert into PERDAS (ESTACAO, CODIGO, LOJA, DATA, LOTE, FORNECEDOR, COMPONENTE, QUANTIDADE, UNIDADE, "
         "MOTIVO, DCB) values ('01', " + std::to_string(code) + ", '11222333000181', '2024-01-" + day +
         "', 'L1', 'FORN', '" + component + "', 1.5, 'g', 'Avaria', " + (complete ? "'DCB01'" : "null") + ")";
}

QString Message(const char* text) { return QString::fromLatin1(text).left(3); }

struct Rules {
  TempSuite suite;
  ConnectParams params;
  ScopedRecorder messages;
  HeadlessWorkstation station{suite.folder()};
  Session& session = station.workstation.session;
  ComponentChoice& component = station.workstation.component;
  FakeLossView& view = station.views->loss;
  DataModule& dm = station.workstation.data;
  LossRules* rules = &station.workstation.lossRules;

  explicit Rules(const QString& shape) {
    params = suite.createMainDatabase();
    for (int i = 0; i < shape.size(); ++i) ExecSql(params, SeedSql(i + 1, shape[i] == 'c'));
    session.station = "01";
    session.storeCnpj = "11222333000181";
    dm.stockDb.setParam("Database", ":C:\\kestroda\\dados\\kestroda.bd");
    dm.stockDb.open();
    // The rules alone: a case that needs the write-down plugs one in.
    rules->posting().setWriteDown(nullptr);
    dm.losses.list().open();
  }

  CachedDataSet& perdas() { return dm.losses.list(); }
  // The screen shows the current loss: the fake gives its date and component texts.
  void showCurrent() {
    view.dateText = perdas().fieldByName("DATA").displayText();
    view.componentText = perdas().fieldByName("COMPONENTE").asText();
  }
  void fill(const char* component) {
    perdas().fieldByName("LOTE").setText("L9");
    perdas().fieldByName("FORNECEDOR").setText("FORN");
    perdas().fieldByName("COMPONENTE").setText(component);
    perdas().fieldByName("QUANTIDADE").setText("2");
    perdas().fieldByName("UNIDADE").setText("g");
    perdas().fieldByName("MOTIVO").setText("Avaria");
    perdas().fieldByName("DCB").setText("DCB02");
  }
  QStringList shown() const {
    QStringList texts;
    for (const std::string& text : messages.shown) texts << QString::fromLatin1(text.c_str()).left(3);
    return texts;
  }
  QStringList stored() const {
    QStringList codes;
    for (const QStringList& row : QueryRows(params, "select CODIGO from PERDAS order by CODIGO")) codes << row[0];
    return codes;
  }
};

}  // namespace

class LossRulesTest : public QObject {
  Q_OBJECT

 private slots:
  void table_data();
  void table();
  void refusedChangeGivenUpDoesNotPoisonLaterPosts();
  void refusedNewLossTakesTheNextNumberAndIsStoredOnce();
  void refusedChangeLeavesTheLog_data();
  void refusedChangeLeavesTheLog();
  void lossWithoutDateIsNotPosted_data();
  void lossWithoutDateIsNotPosted();
  void twoWorkstationsInOneProcess();
};

void LossRulesTest::table_data() {
  QTest::addColumn<QString>("seed");        // one letter per loss: c complete, i incomplete
  QTest::addColumn<int>("startRow");        // 1-based row made current before the actions
  QTest::addColumn<bool>("controlled");     // the component last looked up is controlled
  QTest::addColumn<QString>("actions");     // insert, post, next, prior, cancel, delete, exit, lookup
  QTest::addColumn<QStringList>("messages");
  QTest::addColumn<int>("current");         // CODIGO of the current loss afterwards (0: none)
  QTest::addColumn<QString>("state");       // browse, insert, edit, closed
  QTest::addColumn<QStringList>("stored");  // CODIGO of every row on the server

  const QString m2 = Message(kIncompleteLossOnExit), m3 = Message(kIncompleteLossReached),
                m4 = Message(kIncompleteLossOnInsert), m5 = Message(kIncompleteLossLeft);
  QTest::newRow("first loss of an empty table is number 1")
      << "" << 0 << false << "insert" << QStringList() << 1 << "insert" << QStringList();
  QTest::newRow("insert with rows 1 2 3 gives 4, not controlled on an incomplete loss")
      << "cic" << 2 << false << "insert" << QStringList() << 4 << "insert" << QStringList({"1", "2", "3"});
  QTest::newRow("insert on an incomplete controlled loss returns to it")
      << "cic" << 2 << true << "insert" << QStringList({m4, m5, m3, m3}) << 2 << "browse"
      << QStringList({"1", "2", "3"});
  QTest::newRow("insert, first row incomplete too")
      << "iic" << 2 << true << "insert" << QStringList({m4, m5, m3, m5, m3, m3}) << 2 << "browse"
      << QStringList({"1", "2", "3"});
  QTest::newRow("post of a new loss stores it at once")
      << "c" << 1 << true << "insert,fill,post" << QStringList() << 2 << "browse" << QStringList({"1", "2"});
  QTest::newRow("post of an incomplete loss raises no message")
      << "c" << 1 << false << "insert,lookup,post" << QStringList() << 2 << "browse" << QStringList({"1", "2"});
  QTest::newRow("move onto an incomplete loss, then off it")
      << "cic" << 1 << true << "next,next" << QStringList({m3, m5}) << 3 << "browse"
      << QStringList({"1", "2", "3"});
  QTest::newRow("move among complete losses")
      << "ccc" << 1 << true << "next,next,prior" << QStringList() << 2 << "browse" << QStringList({"1", "2", "3"});
  QTest::newRow("cancel of a new controlled loss, then no checks until the next insert")
      << "ci" << 1 << false << "insert,lookup,cancel,next" << QStringList({m5}) << 2 << "browse"
      << QStringList({"1", "2"});
  QTest::newRow("delete of an incomplete loss, then no checks")
      << "cic" << 2 << true << "delete,prior,next" << QStringList({m5}) << 3 << "browse" << QStringList({"1", "3"});
  QTest::newRow("exit on an incomplete controlled loss stays on it")
      << "cic" << 2 << true << "exit" << QStringList({m2, m3}) << 2 << "browse" << QStringList({"1", "2", "3"});
  QTest::newRow("exit on a complete loss closes the list")
      << "cic" << 3 << true << "exit" << QStringList() << 0 << "closed" << QStringList({"1", "2", "3"});
  QTest::newRow("exit on an incomplete loss that is not controlled closes the list")
      << "ci" << 2 << false << "exit" << QStringList() << 0 << "closed" << QStringList({"1", "2"});
}

void LossRulesTest::table() {
  QFETCH(QString, seed);
  QFETCH(int, startRow);
  QFETCH(bool, controlled);
  QFETCH(QString, actions);
  QFETCH(QStringList, messages);
  QFETCH(int, current);
  QFETCH(QString, state);
  QFETCH(QStringList, stored);

  Rules r(seed);
  if (startRow > 0) r.perdas().setRecNo(startRow);
  r.component.controlled = controlled;
  r.messages.shown.clear();
  bool left = false;
  for (const QString& action : actions.split(',')) {
    r.showCurrent();
    if (action == "insert") r.perdas().insert();
    else if (action == "fill") r.fill("NOVO");
    else if (action == "lookup") r.component.controlled = true;  // the look-up found a controlled component
    else if (action == "post") r.perdas().post();
    else if (action == "next") r.perdas().next();
    else if (action == "prior") r.perdas().prior();
    else if (action == "cancel") r.perdas().cancel();
    else if (action == "delete") r.perdas().deleteRecord();
    else if (action == "exit") left = r.rules->LeaveLosses();
    else QFAIL(qPrintable("unknown action " + action));
  }

  QCOMPARE(r.shown(), messages);
  QCOMPARE(left, state == "closed");
  const QString states[] = {"closed", "browse", "edit", "insert"};
  QCOMPARE(states[int(r.perdas().state())], state);
  if (r.perdas().active()) QCOMPARE(int(r.perdas().fieldByName("CODIGO").asInteger()), current);
  QCOMPARE(r.stored(), stored);
  if (state == "insert") {
    QCOMPARE(r.rules->newLossCode(), current);
    QCOMPARE(r.perdas().fieldByName("LOJA").asText(), std::string("11222333000181"));
    QCOMPARE(r.perdas().fieldByName("DATA").asDateTime().days, Today());
    QVERIFY(r.perdas().fieldByName("ESTACAO").asText().empty());
  }
}

void LossRulesTest::refusedChangeGivenUpDoesNotPoisonLaterPosts() {
  // A loss deleted on the server meanwhile is edited, posted (refused) and given up; the
  // next new loss is stored, reported as stored, keeps its number and is written down.
  Rules r("cc");
  StockWriteDown& writeDown = r.station.workstation.writeDown;
  r.rules->posting().setWriteDown(&writeDown);
  // The write-downs that ran leave their trace (these losses name no location, so the trace
  // is all they leave).
  const auto writeDowns = [&] { return QFile::exists(QString::fromStdString(WriteDownTrace(r.suite.folder()).path())) ? 1 : 0; };
  ExecSql(r.params, "delete from PERDAS where CODIGO = 2");
  r.perdas().last();
  r.perdas().edit();
  r.perdas().fieldByName("JUSTIFICATIVA").setText("quebrou");
  r.perdas().post();
  QCOMPARE(r.messages.shown.size(), std::size_t(1));
  QVERIFY(r.messages.shown[0].starts_with(kLossNotStored));
  QCOMPARE(r.perdas().state(), DataSetState::Edit);
  QCOMPARE(r.perdas().fieldByName("JUSTIFICATIVA").asText(), std::string("quebrou"));
  QCOMPARE(r.perdas().fieldByName("CODIGO").asInteger(), int64_t(2));  // a stored loss keeps its number
  QCOMPARE(writeDowns(), 0);

  r.perdas().cancel();
  QCOMPARE(r.perdas().changeCount(), 0);
  r.perdas().insert();
  QCOMPARE(r.perdas().fieldByName("CODIGO").asInteger(), int64_t(2));
  r.fill("NOVO");
  r.perdas().post();
  QCOMPARE(r.messages.shown.size(), std::size_t(1));
  QCOMPARE(r.perdas().state(), DataSetState::Browse);
  QCOMPARE(r.perdas().changeCount(), 0);
  QCOMPARE(r.perdas().fieldByName("COMPONENTE").asText(), std::string("NOVO"));
  QCOMPARE(r.perdas().fieldByName("CODIGO").asInteger(), int64_t(2));
  QCOMPARE(writeDowns(), 1);
  r.rules->posting().setWriteDown(nullptr);
  QCOMPARE(r.stored(), QStringList({"1", "2"}));
  QCOMPARE(QueryRows(r.params, "select COMPONENTE from PERDAS where CODIGO = 2").at(0).at(0), QString("NOVO"));
}

void LossRulesTest::refusedNewLossTakesTheNextNumberAndIsStoredOnce() {
  // Another program stores a loss with the same number for this station meanwhile: the post
  // is refused, the loss stays on the screen with the next free number, and leaving it posts
  // it again rather than dropping it.
  Rules r("c");
  r.perdas().insert();
  r.fill("NOVO");
  ExecSql(r.params, SeedSql(2, true));
  r.perdas().post();
  QCOMPARE(r.messages.shown.size(), std::size_t(1));
  QCOMPARE(r.perdas().state(), DataSetState::Edit);
  QCOMPARE(r.perdas().fieldByName("CODIGO").asInteger(), int64_t(3));
  QCOMPARE(r.rules->newLossCode(), 3);
  r.perdas().first();  // leaving the loss posts it
  QCOMPARE(r.messages.shown.size(), std::size_t(1));
  QCOMPARE(r.perdas().state(), DataSetState::Browse);
  QCOMPARE(r.stored(), QStringList({"1", "2", "3"}));
  QCOMPARE(QueryRows(r.params, "select COMPONENTE from PERDAS where CODIGO = 3").at(0).at(0), QString("NOVO"));
}

void LossRulesTest::refusedChangeLeavesTheLog_data() {
  QTest::addColumn<QString>("kind");
  QTest::newRow("delete of a loss deleted meanwhile") << "delete";
  QTest::newRow("edit of a loss deleted meanwhile") << "edit";
  QTest::newRow("new loss whose number was taken meanwhile") << "insert";
}

// Another station makes the server refuse a change of ours. The refusal is told with its
// reason, the change leaves the log (a deleted loss comes back into the list, a typed one
// stays on the screen in edit), and the next losses are stored, written down and kept.
void LossRulesTest::refusedChangeLeavesTheLog() {
  QFETCH(QString, kind);
  Rules r("cc");
  StockWriteDown& writeDown = r.station.workstation.writeDown;
  r.rules->posting().setWriteDown(&writeDown);
  const auto writtenDown = [&] { return QFile::exists(QString::fromStdString(WriteDownTrace(r.suite.folder()).path())); };
  Connection other;
  other.connect(r.params);
  r.perdas().last();
  if (kind == "insert") {
    r.perdas().insert();
    r.fill("NOVO");
    other.executeDirect(SeedSql(3, true));
    r.perdas().post();
  } else {
    other.executeDirect("delete from PERDAS where CODIGO = 2");
    if (kind == "delete") {
      r.perdas().deleteRecord();
    } else {
      r.perdas().edit();
      r.perdas().fieldByName("JUSTIFICATIVA").setText("quebrou");
      r.perdas().post();
    }
  }
  QCOMPARE(r.messages.shown.size(), std::size_t(1));
  const QStringList lines = QString::fromLatin1(r.messages.shown[0].c_str()).split('\r');
  QCOMPARE(lines.at(0), QString::fromLatin1(kind == "delete" ? kLossNotDeleted : kLossNotStored));
  QVERIFY(!lines.value(1).isEmpty());  // the server's reason
  QVERIFY(!lines.value(1).contains("Must apply"));
  QCOMPARE(r.perdas().changeCount(), 0);
  QVERIFY(!writtenDown());
  if (kind == "delete") {
    QCOMPARE(r.perdas().state(), DataSetState::Browse);
    QCOMPARE(r.perdas().recordCount(), 2);
    QVERIFY(r.perdas().locate("CODIGO", {Value::MakeInt(2)}));
  } else {
    QCOMPARE(r.perdas().state(), DataSetState::Edit);
    QCOMPARE(r.perdas().fieldByName(kind == "insert" ? "COMPONENTE" : "JUSTIFICATIVA").asText(),
             std::string(kind == "insert" ? "NOVO" : "quebrou"));
    r.perdas().cancel();  // given up
    QCOMPARE(r.perdas().changeCount(), 0);
    QCOMPARE(r.perdas().recordCount(), 2);
  }

  r.perdas().insert();
  const int64_t code = r.perdas().fieldByName("CODIGO").asInteger();
  r.fill("SEGUINTE");
  r.perdas().post();
  r.perdas().edit();
  r.perdas().fieldByName("JUSTIFICATIVA").setText("corrigida");
  r.perdas().post();
  QCOMPARE(r.messages.shown.size(), std::size_t(1));
  QCOMPARE(r.perdas().state(), DataSetState::Browse);
  QCOMPARE(r.perdas().changeCount(), 0);
  QVERIFY(writtenDown());
  r.rules->posting().setWriteDown(nullptr);
  QCOMPARE(QueryRows(r.params, "select COMPONENTE, JUSTIFICATIVA from PERDAS where CODIGO = " + std::to_string(code)),
           std::vector<QStringList>({{"SEGUINTE", "corrigida"}}));
}

void LossRulesTest::lossWithoutDateIsNotPosted_data() {
  QTest::addColumn<bool>("newLoss");
  QTest::newRow("new loss with its date emptied") << true;
  QTest::newRow("stored loss with its date emptied") << false;
}

// A loss without a date is not posted: the user is told, the focus goes to the date, the
// loss stays in edit and nothing is stored or written down.
void LossRulesTest::lossWithoutDateIsNotPosted() {
  QFETCH(bool, newLoss);
  Rules r("c");
  StockWriteDown& writeDown = r.station.workstation.writeDown;
  r.rules->posting().setWriteDown(&writeDown);
  if (newLoss) {
    r.perdas().insert();
    r.fill("NOVO");
  } else {
    r.perdas().edit();
  }
  const int focused = r.view.dateFocused;
  r.perdas().fieldByName("DATA").setNull();
  QVERIFY_THROWS_EXCEPTION(OperationStopped, r.perdas().post());
  QCOMPARE(r.messages.shown, std::vector<std::string>{kLossWithoutDate});
  QCOMPARE(r.view.dateFocused, focused + 1);
  QCOMPARE(r.perdas().state(), newLoss ? DataSetState::Insert : DataSetState::Edit);
  QCOMPARE(r.perdas().changeCount(), 0);
  QCOMPARE(r.stored(), QStringList({"1"}));
  QVERIFY(QueryRows(r.params, "select CODIGO from PERDAS where DATA is null").empty());
  QVERIFY(!QFile::exists(QString::fromStdString(WriteDownTrace(r.suite.folder()).path())));
  r.rules->posting().setWriteDown(nullptr);
}

void LossRulesTest::twoWorkstationsInOneProcess() {
  // Two programs' objects side by side, each with its own session: nothing is shared.
  Rules a("c");
  DataModule otherDm{a.suite.folder()};
  Session otherSession;
  otherSession.station = "02";
  otherSession.storeCnpj = "99887766000155";
  ComponentChoice otherComponent;
  FakeLossView otherView;
  otherDm.stockDb.setParam("Database", ":C:\\kestroda\\dados\\kestroda.bd");
  {
    LossRules other(otherDm, otherSession, otherView, otherComponent);
    otherDm.losses.list().open();
    a.perdas().insert();
    a.fill("DE A");
    otherDm.losses.list().insert();
    otherDm.losses.list().fieldByName("COMPONENTE").setText("DE B");
    a.perdas().post();
    otherDm.losses.list().post();
    QCOMPARE(otherDm.losses.list().fieldByName("LOJA").asText(), std::string("99887766000155"));
  }
  QVERIFY(!otherDm.losses.list().beforePost);  // the rules leave with their object
  QVERIFY(a.perdas().beforePost);
  const auto rows = QueryRows(a.params, "select ESTACAO, CODIGO, COMPONENTE from PERDAS order by ESTACAO, CODIGO");
  QCOMPARE(rows.size(), std::size_t(3));
  QCOMPARE(rows[1], QStringList({"01", "2", "DE A"}));
  QCOMPARE(rows[2], QStringList({"02", "2", "DE B"}));
  QVERIFY(a.messages.shown.empty());
}

QTEST_GUILESS_MAIN(LossRulesTest)
#include "test_loss_rules.moc"
