// Two workstations register losses at the same time through the Firebird server: each
// runs its own data module and the loss rules. KES_SERVER_ADDRESS is the server
// ("127.0.0.1/3053"); the suite database it serves already exists (test.sh makes it).
#include <QtTest>

#include <memory>

#include "domain/session.h"
#include "data/component_choice.h"
#include "store/data_module.h"
#include "data/loss_rules.h"
#include "platform/messages.h"
#include "support/fixtures.h"
#include "support/headless_workstation.h"
#include "support/recording_sink.h"

namespace {

// One workstation: its own session, data module and loss rules, as the program builds them.
struct ServerStation {
  TempSuite folder;  // the suite folder of the workstation's own files
  HeadlessWorkstation w{folder.folder()};
  Session& session = w.workstation.session;
  DataModule& dm = w.workstation.data;

  ServerStation(const std::string& address, const std::string& station) {
    session.station = station;
    w.workstation.lossRules.posting().setWriteDown(nullptr);  // the loss list alone
    dm.stockDb.setParam("DataBase", address + ":C:\\kestroda\\dados\\kestroda.bd");
    dm.stockDb.open();
    dm.losses.list().open();
  }

  int64_t insertLoss(const char* component) {
    dm.losses.list().insert();
    dm.losses.list().fieldByName("LOTE").setText("L-" + session.station.str());
    dm.losses.list().fieldByName("FORNECEDOR").setText("Quimifarma");
    dm.losses.list().fieldByName("COMPONENTE").setText(component);
    dm.losses.list().fieldByName("QUANTIDADE").setText("1,5");
    return dm.losses.list().fieldByName("CODIGO").asInteger();
  }
  void post() { dm.losses.list().post(); }
};

}  // namespace

class TwoWorkstationsTest : public QObject {
  Q_OBJECT
  std::string address_;

 private slots:
  void initTestCase() {
    address_ = qEnvironmentVariable("KES_SERVER_ADDRESS").toStdString();
    if (address_.empty()) QSKIP("KES_SERVER_ADDRESS is not set: the server is started by test.sh");
  }

  void sameNumberOnTwoStationsIsTwoLosses() {
    ScopedRecorder messages;
    ServerStation a(address_, "51"), b(address_, "52");
    const int64_t first = a.insertLoss("Ureia");
    const int64_t second = b.insertLoss("Lactose");
    QCOMPARE(second, first);  // neither was stored when the other took its number
    a.post();
    b.post();
    QCOMPARE(messages.shown.size(), std::size_t(0));
    // A post reads back only its own loss; each list holds the other station's loss once it
    // is read again (the program does it apart, after every post).
    for (ServerStation* w : {&a, &b}) {
      w->dm.losses.list().refresh();
      DataModule& m = w->dm;
      QVERIFY(m.losses.list().locate("ESTACAO;CODIGO", {Value::MakeText("51"), Value::MakeInt(first)}));
      QVERIFY(m.losses.list().locate("ESTACAO;CODIGO", {Value::MakeText("52"), Value::MakeInt(first)}));
    }
  }

  void sameNumberOnOneStationTakesTheNextOne() {
    ScopedRecorder messages;
    // Two programs on the same station: the second post is refused by the key, keeps what
    // was typed, takes the next free number and goes through on the next post.
    ServerStation a(address_, "53"), b(address_, "53");
    const int64_t code = a.insertLoss("Melatonina");
    QCOMPARE(b.insertLoss("Minoxidil"), code);
    a.post();
    b.post();
    QCOMPARE(messages.shown.size(), std::size_t(1));
    QVERIFY(QString::fromLatin1(messages.shown[0].c_str()).startsWith("A perda n"));
    DataModule& m = b.dm;
    QCOMPARE(m.losses.list().state(), DataSetState::Edit);
    QCOMPARE(m.losses.list().fieldByName("COMPONENTE").asText(), std::string("Minoxidil"));
    QVERIFY(m.losses.list().fieldByName("CODIGO").asInteger() > code);
    b.post();
    QCOMPARE(messages.shown.size(), std::size_t(1));
    QCOMPARE(m.losses.list().changeCount(), 0);
    m.losses.list().refresh();  // as the program does apart after the post
    QVERIFY(m.losses.list().locate("ESTACAO;COMPONENTE", {Value::MakeText("53"), Value::MakeText("Minoxidil")}));
    QVERIFY(m.losses.list().locate("ESTACAO;COMPONENTE", {Value::MakeText("53"), Value::MakeText("Melatonina")}));
  }
};

QTEST_GUILESS_MAIN(TwoWorkstationsTest)
#include "test_two_workstations.moc"
