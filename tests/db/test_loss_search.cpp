// The loss search without a screen: a data module on a fresh embedded database with a few
// losses and a small component register, the loss rules, and a fake of the search panel.
// Each case types into an edit, presses Enter (or only types), and checks the loss the list
// stands on, the edit's text, the control given the focus and the messages.
#include <QtTest>

#include "domain/session.h"
#include "data/component_choice.h"
#include "store/data_module.h"
#include "data/loss_rules.h"
#include "data/loss_search.h"
#include "support/component_seed.h"
#include "support/fake_loss_view.h"
#include "support/fake_search_view.h"
#include "support/fixtures.h"
#include "support/headless_workstation.h"

Q_DECLARE_METATYPE(SearchControl)

namespace {

QString U(const std::string& cp1252) { return QString::fromStdString(Cp1252ToUtf8(cp1252)); }
std::string Cp(const QString& utf8) { return Utf8ToCp1252(utf8.toStdString()); }

// Forty and thirty-five characters, the widths the component and supplier texts are cut to.
const std::string kLongName = "Xarope " + std::string(33, 'x');
const std::string kLongSupplier = "Fornecedor " + std::string(24, 'y');

struct Search {
  TempSuite suite;
  ConnectParams params;
  ScopedRecorder messages;
  HeadlessWorkstation station{suite.folder()};
  Session& session = station.workstation.session;
  ComponentChoice& component = station.workstation.component;
  FakeLossView& lossView = station.views->loss;
  FakeSearchView& view = station.views->search;
  DataModule& dm = station.workstation.data;
  LossRules& rules = station.workstation.lossRules;
  LossSearch& search = station.workstation.lossSearch;

  Search() {
    params = suite.createMainDatabase();
    SeedRegister(params);
    // code, moment, component, supplier, DCB (empty: the loss is incomplete)
    const char* rows[][5] = {
        {"1", "2024-03-01 00:00", "Diazepam", "Beta", "D1"},
        {"2", "2024-03-01 00:00", "Acido", "Alfa", "D2"},
        {"3", "2024-03-05 00:00", "Vitamina C", "Gama", "D3"},
        {"4", "2024-03-05 00:00", "Talco", "Alfa", ""},
        {"5", "2024-03-10 10:30", "Glicerina", "Delta", "D5"},
    };
    for (const auto& r : rows) add(r[0], r[1], r[2], r[3], r[4]);
    add("6", "2024-02-01 00:00", kLongName + "b", kLongSupplier, "D6");
    add("7", "2024-02-01 00:00", kLongName + "z", "Zeta", "D7");
    dm.stockDb.setParam("Database", ":C:\\kestroda\\dados\\kestroda.bd");
    dm.stockDb.open();
    rules.posting().setWriteDown(nullptr);  // the search alone
    dm.losses.list().open();
  }
  void add(const std::string& code, const std::string& moment, const std::string& name, const std::string& supplier,
           const std::string& dcb) {
    ExecSql(params, "insert into PERDAS (ESTACAO, CODIGO, LOJA, DATA, LOTE, FORNECEDOR, COMPONENTE, QUANTIDADE, "
                    "UNIDADE, MOTIVO, DCB) values ('01', " + code + ", '11222333000181', '" + moment + "', 'L1', '" +
                        supplier + "', '" + name + "', 1, 'g', 'Avaria', " + (dcb.empty() ? "null" : "'" + dcb + "'") + ")");
  }
  QString loss(const char* field) { return U(dm.losses.list().fieldByName(field).asText()); }
  QStringList shown() {
    QStringList texts;
    for (const std::string& text : messages.shown) texts << U(text);
    return texts;
  }
  // The user types `text` key by key into the component edit; the reads are put in place
  // when the last one comes back.
  void typeComponent(const std::string& text) {
    view.componentText.clear();
    for (char c : text) {
      view.componentText += c;
      search.ComponentTyped();
    }
    view.runPostedUntil([&] { return !search.readPending(); });
  }
};

}  // namespace

class TestLossSearch : public QObject {
  Q_OBJECT

 private slots:
  void dateSearch_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("component");  // of the loss landed on
    QTest::newRow("a date of losses: its first in component order") << "01/03/24" << "Acido";
    QTest::newRow("between two dates: the next later date") << "03/03/24" << "Talco";
    QTest::newRow("after the last loss: the last row") << "11/03/24" << "Glicerina";
    QTest::newRow("a time after the date is that moment") << "05/03/24 00:00:01" << "Glicerina";
    QTest::newRow("four-digit year and a time before the loss") << "10/03/2024 10:29" << "Glicerina";
  }
  void dateSearch() {
    QFETCH(QString, typed);
    QFETCH(QString, component);
    Search s;
    s.rules.ReloadLossList(LossOrder::Supplier);
    s.view.dateText = Cp(typed);
    s.search.SearchDate();
    QCOMPARE(s.loss("COMPONENTE"), component);
    QCOMPARE(U(s.dm.losses.list().commandText()), U(LossListSelect(LossOrder::Date)));
    QCOMPARE(s.view.focused, std::optional(SearchControl::DateGrid));
    QVERIFY(s.messages.shown.empty());
  }

  void refusedTexts_data() {
    QTest::addColumn<int>("edit");  // 0 date, 1 component, 2 supplier
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("focusBack");  // the focus goes back to the edit
    QTest::newRow("empty date") << 0 << "" << "Digite uma data para a pesquisa." << false;
    QTest::newRow("not a date") << 0 << "31/02/24" << "31/02/24 não é uma data válida." << true;
    QTest::newRow("letters") << 0 << "ontem" << "ontem não é uma data válida." << true;
    QTest::newRow("empty component") << 1 << "" << "Digite o nome de um produto ou componente." << false;
    QTest::newRow("empty supplier") << 2 << "" << "Digite o nome de um Fornecedor." << false;
  }
  void refusedTexts() {
    QFETCH(int, edit);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(bool, focusBack);
    Search s;
    s.dm.losses.list().last();
    const QString before = s.loss("COMPONENTE");
    const std::string text = Cp(typed);
    if (edit == 0) s.view.dateText = text, s.search.SearchDate();
    if (edit == 1) s.view.componentText = text, s.search.SearchComponent();
    if (edit == 2) s.view.supplierText = text, s.search.SearchSupplier();
    QCOMPARE(s.shown(), QStringList{message});
    QCOMPARE(s.view.focused.has_value(), focusBack);
    if (focusBack) QCOMPARE(*s.view.focused, SearchControl::DateEdit);
    QCOMPARE(s.loss("COMPONENTE"), before);  // nothing was re-read
  }

  void componentSearch_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("editAfter");  // the name searched, as the edit shows it
    QTest::addColumn<QString>("component");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("synonym replaced by its component") << "vitc" << "Vitamina C" << "Vitamina C" << QStringList{};
    QTest::newRow("all capitals capitalised") << "DIAZEPAM" << "Diazepam" << "Diazepam" << QStringList{};
    QTest::newRow("a beginning lands on the next name") << "gl" << "Gl" << "Glicerina" << QStringList{};
    QTest::newRow("synonym without component: the typed name")
        << "fantasma" << "Fantasma" << "Glicerina"
        << QStringList{"Erro nos dados. Não encontrei o Código C99 de SINONIMOS (apelido: Fantasma) no Cadastro de "
                       "Componentes."};
    QTest::newRow("searched by the first 40 characters")
        << U(kLongName + "c") << U(kLongName) << U(kLongName + "b") << QStringList{};
  }
  void componentSearch() {
    QFETCH(QString, typed);
    QFETCH(QString, editAfter);
    QFETCH(QString, component);
    QFETCH(QStringList, messages);
    Search s;
    s.component.resolvedName = "Talco";  // an earlier look-up's name is never searched
    s.search.EnterEdit(LossOrder::Component);
    s.view.componentText = Cp(typed);
    s.search.SearchComponent();
    QCOMPARE(U(s.view.componentText), editAfter);
    QCOMPARE(s.loss("COMPONENTE"), component);
    QCOMPARE(s.shown(), messages);
    QCOMPARE(s.view.focused, std::optional(SearchControl::ComponentGrid));
  }

  void supplierSearch_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("supplier");
    QTest::newRow("a beginning") << "De" << "Delta";
    QTest::newRow("searched by the first 35 characters") << U(kLongSupplier + "zzz") << U(kLongSupplier);
    QTest::newRow("after the last supplier: the last row") << "zz" << "Zeta";
  }
  void supplierSearch() {
    QFETCH(QString, typed);
    QFETCH(QString, supplier);
    Search s;
    s.search.EnterEdit(LossOrder::Supplier);
    s.view.supplierText = Cp(typed);
    s.search.SearchSupplier();
    QCOMPARE(s.loss("FORNECEDOR"), supplier);
    QCOMPARE(s.view.focused, std::optional(SearchControl::SupplierGrid));
    // Typing moves as well, on the list as it is.
    s.dm.losses.list().first();
    s.search.SupplierTyped();
    QCOMPARE(s.loss("FORNECEDOR"), supplier);
  }

  // Typing in the component edit: the reads run apart, and the list lands on the whole text
  // typed; opening it and moving there run the completeness checks on this thread when the
  // rows are put in place.
  void typingLandsOnTheWholeText() {
    Search s;
    s.search.EnterEdit(LossOrder::Supplier);
    s.component.controlled = true;  // Talco's loss lacks its DCB
    s.typeComponent("Ta");
    QCOMPARE(s.loss("COMPONENTE"), QString("Talco"));
    QCOMPARE(U(s.dm.losses.list().commandText()), U(LossListSelect(LossOrder::Component)));
    QCOMPARE(s.shown(), QStringList{"(3) Favor cadastrar todos os dados necessários: Data, Lote, Fornecedor, "
                                    "Componente, Quantidade, Unidade, Motivo e DCB."});
    QCOMPARE(s.dm.losses.list().recordCount(), 7);
  }

  // Each typing re-reads: a loss stored meanwhile elsewhere is in the list.
  void typingReReadsTheList() {
    Search s;
    s.typeComponent("G");
    QCOMPARE(s.loss("COMPONENTE"), QString("Glicerina"));
    s.add("8", "2024-04-01 00:00", "Gelatina", "Alfa", "D8");
    s.typeComponent("Ge");
    QCOMPARE(s.loss("COMPONENTE"), QString("Gelatina"));
    QCOMPARE(s.dm.losses.list().recordCount(), 8);
  }

  // A search by Enter, or leaving the edit, drops the read of the typing before it.
  void enterDropsTheTypingRead() {
    Search s;
    s.search.EnterEdit(LossOrder::Component);
    s.view.componentText = "T";
    s.search.ComponentTyped();
    s.view.componentText = "diazepam";
    s.search.SearchComponent();
    QVERIFY(!s.search.readPending());
    QCOMPARE(s.loss("COMPONENTE"), QString("Diazepam"));
  }

  void openAndCloseMoveNothing() {
    Search s;
    s.search.OrderBy(LossOrder::Supplier);
    s.dm.losses.list().next();
    const QString at = s.loss("CODIGO");
    s.search.OpenSearch();
    QVERIFY(s.view.shown);
    s.search.CloseSearch();
    QVERIFY(!s.view.shown);
    QCOMPARE(s.loss("CODIGO"), at);
    QCOMPARE(U(s.dm.losses.list().commandText()), U(LossListSelect(LossOrder::Supplier)));
  }
};

QTEST_GUILESS_MAIN(TestLossSearch)
#include "test_loss_search.moc"
