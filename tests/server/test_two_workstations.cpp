// Two workstations register losses at the same time through the Firebird server: each
// runs its own data module and the loss rules. KES_SERVER_ADDRESS is the server
// ("127.0.0.1/3053"); the suite database it serves already exists (test.sh makes it).
#include <QtTest>

#include <memory>

#include "app/app_state.h"
#include "data/UDM.h"
#include "data/loss_rules.h"
#include "platform/messages.h"

namespace {

struct Workstation {
  std::unique_ptr<DataModule> dm = std::make_unique<DataModule>();
  std::string station;

  Workstation(const std::string& address, std::string code) : station(std::move(code)) {
    dm->SQLConnection1.setParam("DataBase", address + ":C:\\kestroda\\dados\\kestroda.bd");
    dm->SQLConnection1.open();
    BindLossRules(*dm, nullptr);
    dm->Perdas.open();
  }
  ~Workstation() { BindLossRules(*dm, nullptr); }

  // The rules work on the module and station of the workstation the user is at.
  DataModule& use() {
    DM = dm.get();
    AppState.Station = station;
    return *dm;
  }

  int64_t insertLoss(const char* component) {
    DataModule& m = use();
    m.Perdas.insert();
    m.PerdasLOTE().setText("L-" + station);
    m.PerdasFORNECEDOR().setText("Quimifarma");
    m.PerdasCOMPONENTE().setText(component);
    m.PerdasQUANTIDADE().setText("1,5");
    return m.PerdasCODIGO().asInteger();
  }
  void post() { use().Perdas.post(); }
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

  void init() {
    ResetAppState();
    AppState.SuppressWriteDown = true;  // the stock write-down is not what is tested here
  }

  void sameNumberOnTwoStationsIsTwoLosses() {
    ScopedRecorder messages;
    Workstation a(address_, "51"), b(address_, "52");
    const int64_t first = a.insertLoss("Ureia");
    const int64_t second = b.insertLoss("Lactose");
    QCOMPARE(second, first);  // neither was stored when the other took its number
    a.post();
    b.post();
    QCOMPARE(messages.shown.size(), std::size_t(0));
    // The list posted last was read again after its post and holds both losses; the other
    // sees the second one once it reads its list again.
    a.use().Perdas.refresh();
    for (Workstation* w : {&a, &b}) {
      DataModule& m = w->use();
      QVERIFY(m.Perdas.locate("ESTACAO;CODIGO", {Value::MakeText("51"), Value::MakeInt(first)}));
      QVERIFY(m.Perdas.locate("ESTACAO;CODIGO", {Value::MakeText("52"), Value::MakeInt(first)}));
    }
  }

  void sameNumberOnOneStationTakesTheNextOne() {
    ScopedRecorder messages;
    // Two programs on the same station: the second post is refused by the key, keeps what
    // was typed, takes the next free number and goes through on the next post.
    Workstation a(address_, "53"), b(address_, "53");
    const int64_t code = a.insertLoss("Melatonina");
    QCOMPARE(b.insertLoss("Minoxidil"), code);
    a.post();
    b.post();
    QCOMPARE(messages.shown.size(), std::size_t(1));
    QVERIFY(QString::fromLatin1(messages.shown[0].c_str()).startsWith("A perda n"));
    DataModule& m = b.use();
    QCOMPARE(m.Perdas.state(), DataSetState::Edit);
    QCOMPARE(m.PerdasCOMPONENTE().asText(), std::string("Minoxidil"));
    QVERIFY(m.PerdasCODIGO().asInteger() > code);
    b.post();
    QCOMPARE(messages.shown.size(), std::size_t(1));
    QCOMPARE(m.Perdas.changeCount(), 0);
    QVERIFY(m.Perdas.locate("ESTACAO;COMPONENTE", {Value::MakeText("53"), Value::MakeText("Minoxidil")}));
    QVERIFY(m.Perdas.locate("ESTACAO;COMPONENTE", {Value::MakeText("53"), Value::MakeText("Melatonina")}));
  }
};

QTEST_GUILESS_MAIN(TwoWorkstationsTest)
#include "test_two_workstations.moc"
