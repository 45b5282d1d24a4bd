// Lot, supplier and location of a loss, without a screen: the selections over a real suite
// database with a fake screen; the loss's fields, the lists the screen is asked to show, the
// focus moves and the exact messages.
#include <QtTest>

#include "store/data_module.h"
#include "data/location_check.h"
#include "data/lot_selection.h"
#include "data/supplier_selection.h"
#include "platform/text.h"
#include "support/fake_selection_views.h"
#include "support/fixtures.h"
#include "support/headless_workstation.h"

namespace {

// Loss and register texts are CP1252, so UTF-8 literals are converted before they are compared or
// stored.
std::string Cp(const char* utf8) { return Utf8ToCp1252(utf8); }

// 38 characters, three more than the 35 a loss's FORNECEDOR keeps.
const std::string kLong38 = "Distribuidora Paulista de Insumos Ltda";

// One loss in edit on a suite with lots, suppliers and locations.
struct Selections {
  TempSuite suite;
  // Members are built in declaration order. The main database is therefore created and filled in
  // the suite's folder before the workstation is built on that folder.
  ConnectParams params = suite.createMainDatabase();
  ScopedRecorder messages;
  HeadlessWorkstation station{suite.folder()};
  DataModule& dm = station.workstation.data;
  FakeScreen& screen = station.views->selection;
  FakeLotView& lotView = station.views->lot;
  FakeSupplierView& supplierView = station.views->supplier;
  FakeLocationView& locationView = station.views->location;
  LotSelection& lots = station.workstation.lotSelection;
  SupplierSelection& suppliers = station.workstation.supplierSelection;
  LocationCheck& location = station.workstation.locationCheck;

  // There is one loss, code 1, for Vitamina C with no lot and supplier "Antigo". Vitamina C has
  // three lot rows, with VC-2 under two suppliers and one lot in Almoxarifado. Two trade names are
  // exactly "Quimifarma", and a third begins with it. `places` becomes TABLAB. The loss is opened
  // in edit, so the selections write into an existing row.
  explicit Selections(const std::vector<std::string>& places = {"LAB CENTRAL", "LAB SOLIDOS"}) {
    Exec("insert into PERDAS (ESTACAO, CODIGO, COMPONENTE, LOTE, FORNECEDOR) values ('01', 1, 'Vitamina C', "
         "null, 'Antigo')");
    Lot("Vitamina C", "VC-1", "Quimifarma", "LAB SOLIDOS");
    Lot("Vitamina C", "VC-2", "Vitalfarma", "Almoxarifado");
    Lot("Vitamina C", "VC-2", "Quimifarma", "LAB CENTRAL");
    // Puts a quote into the component, lot and supplier alike, for lotAndComponentWithQuotes.
    Lot("D'Ouro", "L'1", "D'Avila", "LAB CENTRAL");
    Supplier("0001", "Quimifarma SP", "Quimifarma");
    Supplier("0002", "Quimifarma MG", "Quimifarma");
    Supplier("0003", "Quimifarma Norte", "Quimifarma Norte");
    Supplier("0004", "DPI", kLong38);
    Supplier("0005", "Botica", "Botica Insumos");
    Supplier("0006", "D'Avila", "D'Avila Qu\355mica");
    Supplier("0007", "Cem por cento", "100% Natural");
    for (const std::string& place : places) ExecWith("insert into TABLAB (LABORATORIO) values (?)", {place});
    dm.stockDb.setParam("Database", ":C:\\kestroda\\dados\\kestroda.bd");
    dm.stockDb.open();
    dm.losses.list().open();
    dm.losses.list().edit();
  }
  void Exec(const std::string& sql) const { ExecSql(params, sql); }
  // The texts are bound as parameters, so names with quotes go in unchanged.
  void ExecWith(const std::string& sql, const std::vector<std::string>& texts) const {
    Connection connection;
    connection.connect(params);
    std::vector<Value> values;
    for (const std::string& text : texts) values.push_back(Value::MakeText(text));
    connection.executeDirect(sql, values);
  }
  void Lot(const std::string& component, const std::string& lot, const std::string& supplier,
           const std::string& place) const {
    ExecWith("insert into ESTLOTE (DESCRICAO, LOTE, FORNECEDOR, LABORATORIO, VALIDADE) values (?, ?, ?, ?, "
             "'2030-01-31')",
             {component, lot, supplier, place});
  }
  void Supplier(const std::string& code, const std::string& name, const std::string& tradeName) const {
    ExecWith("insert into FORNECED (CODIGO, NOME, NOMEFANTASIA) values (?, ?, ?)", {code, name, tradeName});
  }
  std::string loss(const char* column) const { return dm.losses.list().fieldByName(column).asText(); }

  // The lot edit entered with `atEntry` and left with `typed`.
  void LeaveLot(const std::string& atEntry, const std::string& typed, const std::string& component = "Vitamina C") {
    lotView.componentText = component;
    lotView.lotText = atEntry;
    lots.LotEntered();
    lotView.lotText = typed;
    dm.losses.list().fieldByName("LOTE").setText(typed);  // the edit writes its text before it is left
    lots.LotLeft();
  }
  // The supplier edit entered and left with `typed` (written into the loss as the edit does).
  void LeaveSupplier(const std::string& typed) {
    suppliers.SupplierEntered();
    supplierView.supplierText = typed;
    dm.losses.list().fieldByName("FORNECEDOR").setText(typed);
    suppliers.SupplierLeft();
  }
  // Reads every row of the lots list by position as "lot/supplier". The rows are sorted so the
  // check does not depend on the list's own order.
  std::vector<std::string> listedLots() {
    std::vector<std::string> rows;
    CachedDataSet& estLote = dm.lots.list();
    Field& lot = estLote.fieldByName("LOTE");
    Field& supplier = estLote.fieldByName("FORNECEDOR");
    for (int row = 0; row < estLote.recordCount(); ++row)
      rows.push_back(lot.textOf(estLote.valueAt(row, lot.index())) + "/" +
                     supplier.textOf(estLote.valueAt(row, supplier.index())));
    std::sort(rows.begin(), rows.end());
    return rows;
  }
};

using Texts = std::vector<std::string>;

}  // namespace

Q_DECLARE_METATYPE(std::string)
Q_DECLARE_METATYPE(Texts)

class LotSupplierSelectionTest : public QObject {
  Q_OBJECT

 private slots:
  void leavingTheLot_data();
  void leavingTheLot();
  void takingALotFromTheList();
  void componentWithoutStock();
  void givingUpTheLotListAnyNumberOfTimes();
  void lotAndComponentWithQuotes();

  void searchingTheSupplier_data();
  void searchingTheSupplier();
  void unchangedOrEmptySupplierStartsNothing();
  void longTradeNameIsStoredCutAndNotSearchedAgain();
  void givingUpTheSupplierList();

  void locationCheck_data();
  void locationCheck();
  void emptyLocationBoxShowsTheStoreRoom();
};

void LotSupplierSelectionTest::leavingTheLot_data() {
  QTest::addColumn<std::string>("atEntry");
  QTest::addColumn<std::string>("typed");
  QTest::addColumn<bool>("listed");
  QTest::addColumn<std::string>("supplier");  // the loss's supplier afterwards
  // An empty or emptied lot lists the component's lots. An unchanged lot starts nothing, even one
  // not in stock. A typed lot found in stock brings its supplier. The match is case-sensitive, so
  // "vc-1" is not found and the list opens.
  QTest::newRow("empty lot lists") << std::string() << std::string() << true << std::string("Antigo");
  QTest::newRow("emptied lot lists") << std::string("VC-1") << std::string() << true << std::string("Antigo");
  QTest::newRow("unchanged lot, even one not in stock") << std::string("NAO-EXISTE") << std::string("NAO-EXISTE")
                                                        << false << std::string("Antigo");
  QTest::newRow("typed lot in stock brings its supplier") << std::string() << std::string("VC-1") << false
                                                          << std::string("Quimifarma");
  QTest::newRow("lot compared case-sensitively") << std::string() << std::string("vc-1") << true
                                                 << std::string("Antigo");
  QTest::newRow("lot not in stock lists") << std::string("VC-1") << std::string("VC-9") << true
                                          << std::string("Antigo");
}

void LotSupplierSelectionTest::leavingTheLot() {
  QFETCH(std::string, atEntry);
  QFETCH(std::string, typed);
  QFETCH(bool, listed);
  QFETCH(std::string, supplier);
  Selections f;
  f.LeaveLot(atEntry, typed);
  QCOMPARE(f.lotView.listShown, listed);
  QCOMPARE(f.lots.listing(), listed);
  QCOMPARE(f.screen.mainButtonsEnabled, !listed);
  QCOMPARE(f.dm.lots.list().active(), listed);
  // All three Vitamina C rows are listed, whatever their location. D'Ouro's lot is not listed.
  if (listed) QCOMPARE(f.listedLots(), Texts({"VC-1/Quimifarma", "VC-2/Quimifarma", "VC-2/Vitalfarma"}));
  QCOMPARE(f.loss("FORNECEDOR"), supplier);
  QCOMPARE(f.loss("LOTE"), typed);
  QVERIFY(f.messages.shown.empty());
}

void LotSupplierSelectionTest::takingALotFromTheList() {
  Selections f;
  f.LeaveLot("", "");
  // VC-2 appears under two suppliers, so the row is found by lot and supplier together.
  QVERIFY(f.dm.lots.list().locate("LOTE;FORNECEDOR", {Value::MakeText("VC-2"), Value::MakeText("Vitalfarma")}));
  f.lots.TakeLot();
  QCOMPARE(f.loss("LOTE"), std::string("VC-2"));
  QCOMPARE(f.loss("FORNECEDOR"), std::string("Vitalfarma"));
  QVERIFY(!f.lotView.listShown);
  QVERIFY(!f.dm.lots.list().active());
  QVERIFY(f.screen.mainButtonsEnabled);
  QCOMPARE(f.screen.focus, std::string("supplier"));
  // Entering the supplier edit then records the lot's supplier: leaving it searches nothing.
  f.suppliers.SupplierEntered();
  f.suppliers.SupplierLeft();
  QVERIFY(!f.dm.suppliers.list().active());
  QVERIFY(!f.supplierView.listShown);
  // The stock position is only read.
  QCOMPARE(f.dm.lots.list().changeCount(), 0);
}

void LotSupplierSelectionTest::componentWithoutStock() {
  Selections f;
  // No ESTLOTE row has this component. The message quotes it, the lot edit is cleared, no list
  // opens and the focus passes to the supplier.
  f.LeaveLot("", "ABC", Cp("Ácido bórico"));
  QCOMPARE(f.messages.shown, Texts({Cp("Não existe nenhum registro de \"Ácido bórico\" no estoque.")}));
  QVERIFY(!f.lotView.listShown);
  QVERIFY(!f.dm.lots.list().active());
  QCOMPARE(f.lotView.lotText, std::string());
  QCOMPARE(f.screen.focus, std::string("supplier"));
  QVERIFY(f.screen.mainButtonsEnabled);
}

void LotSupplierSelectionTest::givingUpTheLotListAnyNumberOfTimes() {
  Selections f;
  // timesShown grows by one on each pass. Giving up leaves the selection ready to list again, and
  // clears both the lot and supplier edits each time.
  for (int time = 1; time <= 3; ++time) {
    f.lotView.supplierText = "Quimifarma";
    f.LeaveLot("", "");
    QCOMPARE(f.lotView.timesShown, time);
    QVERIFY(!f.screen.mainButtonsEnabled);
    f.lots.GiveUpLots();
    QVERIFY(!f.lotView.listShown);
    QVERIFY(!f.dm.lots.list().active());
    QVERIFY(f.screen.mainButtonsEnabled);
    QCOMPARE(f.lotView.lotText, std::string());
    QCOMPARE(f.lotView.supplierText, std::string());
    QCOMPARE(f.screen.focus, std::string("supplier"));
  }
}

void LotSupplierSelectionTest::lotAndComponentWithQuotes() {
  Selections f;
  // The typed lot with quotes is found and brings D'Avila. Emptying it then lists just that one
  // lot.
  f.LeaveLot("", "L'1", "D'Ouro");
  QVERIFY(!f.lotView.listShown);
  QCOMPARE(f.loss("FORNECEDOR"), std::string("D'Avila"));
  f.LeaveLot("L'1", "", "D'Ouro");
  QVERIFY(f.lotView.listShown);
  QCOMPARE(f.listedLots(), Texts({"L'1/D'Avila"}));
}

void LotSupplierSelectionTest::searchingTheSupplier_data() {
  QTest::addColumn<std::string>("typed");
  QTest::addColumn<int>("listed");           // rows of the list shown, 0: none
  QTest::addColumn<std::string>("current");  // the list's row, or the loss's supplier
  // A single exact trade name is taken without a list, even when a longer name begins with it.
  // "Quimifarma" matches two rows exactly, so nothing is taken and a three-row list opens on its
  // first row. Any other text shows the whole register of seven at its first row, "100% Natural".
  // That covers a beginning only, other capitals, "100%" (the % is matched as itself) and the
  // first 35 characters of a 38-character name.
  QTest::newRow("unique trade name taken") << std::string("Botica Insumos") << 0 << std::string("Botica Insumos");
  QTest::newRow("unique though a longer one begins with it")
      << std::string("Quimifarma Norte") << 0 << std::string("Quimifarma Norte");
  QTest::newRow("two share the name: their list, on the first")
      << std::string("Quimifarma") << 3 << std::string("Quimifarma");
  QTest::newRow("no match: whole register at its first row") << std::string("Xyz") << 7 << std::string("100% Natural");
  QTest::newRow("a beginning only: whole register") << std::string("Quimi") << 7 << std::string("100% Natural");
  QTest::newRow("case-sensitive") << std::string("botica insumos") << 7 << std::string("100% Natural");
  QTest::newRow("quote in the name") << Cp("D'Avila Química") << 0 << Cp("D'Avila Química");
  QTest::newRow("percent is a character") << std::string("100%") << 7 << std::string("100% Natural");
  QTest::newRow("38 characters cannot be matched") << kLong38.substr(0, 35) << 7 << std::string("100% Natural");
}

void LotSupplierSelectionTest::searchingTheSupplier() {
  QFETCH(std::string, typed);
  QFETCH(int, listed);
  QFETCH(std::string, current);
  Selections f;
  f.LeaveSupplier(typed);
  QCOMPARE(f.supplierView.listShown, listed > 0);
  QCOMPARE(f.screen.mainButtonsEnabled, listed == 0);
  QVERIFY(f.messages.shown.empty());
  if (listed == 0) {
    QVERIFY(!f.dm.suppliers.list().active());
    QCOMPARE(f.loss("FORNECEDOR"), current);
    // supplierCompare keeps the name taken, against which a later leaving is compared.
    QCOMPARE(f.suppliers.supplierCompare(), current);
    return;
  }
  QCOMPARE(f.dm.suppliers.list().recordCount(), listed);
  // recNo counts from 1, so this is the list's first row.
  QCOMPARE(f.dm.suppliers.list().recNo(), 1);
  QCOMPARE(f.dm.suppliers.list().fieldByName("NOMEFANTASIA").asText(), current);
  // Enter in the list takes the row under the cursor.
  f.suppliers.AcceptChosenSupplier();
  QCOMPARE(f.loss("FORNECEDOR"), CutTo(current, 35));
  QCOMPARE(f.supplierView.supplierText, CutTo(current, 35));
  QVERIFY(!f.supplierView.listShown);
  QVERIFY(!f.dm.suppliers.list().active());
  QVERIFY(f.screen.mainButtonsEnabled);
  QCOMPARE(f.screen.focus, std::string("motive"));
}

void LotSupplierSelectionTest::unchangedOrEmptySupplierStartsNothing() {
  Selections f;
  // The edit shows the supplier it had at entry, so leaving starts no search. Emptying it clears
  // FORNECEDOR, and an empty supplier starts no search either.
  f.suppliers.SupplierEntered();
  f.supplierView.supplierText = "Antigo";
  f.suppliers.SupplierLeft();
  QVERIFY(!f.dm.suppliers.list().active());
  f.LeaveSupplier("");
  QVERIFY(!f.dm.suppliers.list().active());
  QVERIFY(!f.supplierView.listShown);
  QCOMPARE(f.loss("FORNECEDOR"), std::string());
}

void LotSupplierSelectionTest::longTradeNameIsStoredCutAndNotSearchedAgain() {
  Selections f;
  // "Distribuidora" matches no trade name exactly, so the whole register is listed.
  f.LeaveSupplier("Distribuidora");
  QVERIFY(f.dm.suppliers.list().locate("NOMEFANTASIA", {Value::MakeText(kLong38)}));
  f.suppliers.AcceptChosenSupplier();
  QCOMPARE(f.loss("FORNECEDOR"), kLong38.substr(0, 35));
  // Leaving the supplier edit again, without or after entering it, finds nothing changed.
  f.suppliers.SupplierLeft();
  QVERIFY(!f.dm.suppliers.list().active());
  f.suppliers.SupplierEntered();
  f.dm.losses.list().fieldByName("FORNECEDOR").setText(f.supplierView.supplierText);
  f.suppliers.SupplierLeft();
  QVERIFY(!f.dm.suppliers.list().active());
  QVERIFY(!f.supplierView.listShown);
}

void LotSupplierSelectionTest::givingUpTheSupplierList() {
  Selections f;
  // "Xyz" lists the register, while "Antigo" stays recorded as the supplier at entry.
  f.LeaveSupplier("Xyz");
  QVERIFY(f.supplierView.listShown);
  QCOMPARE(f.suppliers.supplierAtEntry(), std::string("Antigo"));
  // Giving up puts "Antigo" back in both the edit and the loss, and sends the focus to the motive.
  f.suppliers.GiveUpSuppliers();
  QCOMPARE(f.supplierView.supplierText, std::string("Antigo"));
  QCOMPARE(f.loss("FORNECEDOR"), std::string("Antigo"));
  QVERIFY(!f.supplierView.listShown);
  QVERIFY(!f.dm.suppliers.list().active());
  QVERIFY(f.screen.mainButtonsEnabled);
  QCOMPARE(f.screen.focus, std::string("motive"));
}

void LotSupplierSelectionTest::locationCheck_data() {
  QTest::addColumn<Texts>("places");
  QTest::addColumn<std::string>("typed");
  QTest::addColumn<std::string>("stored");
  QTest::addColumn<bool>("refused");
  const Texts two = {"LAB CENTRAL", "LAB SOLIDOS"};
  // TABLAB is compared regardless of capitals, and its own spelling is stored. "Almoxarifado"
  // passes as typed even when it is not in TABLAB, and an empty location becomes it. In lower case
  // it passes only when TABLAB holds that spelling. An empty TABLAB accepts only the store room. A
  // TABLAB of one row stores that row whatever was typed, the store room included.
  QTest::newRow("TABLAB's own spelling") << two << std::string("lab central") << std::string("LAB CENTRAL") << false;
  QTest::newRow("exact") << two << std::string("LAB SOLIDOS") << std::string("LAB SOLIDOS") << false;
  QTest::newRow("store room") << two << std::string("Almoxarifado") << std::string("Almoxarifado") << false;
  QTest::newRow("empty becomes the store room") << two << std::string() << std::string("Almoxarifado") << false;
  QTest::newRow("store room in lower case refused") << two << std::string("almoxarifado")
                                                    << std::string("almoxarifado") << true;
  QTest::newRow("unknown refused") << two << std::string("LAB X") << std::string("LAB X") << true;
  QTest::newRow("store room in TABLAB in lower case")
      << Texts({"LAB CENTRAL", "almoxarifado"}) << std::string("ALMOXARIFADO") << std::string("almoxarifado") << false;
  QTest::newRow("empty TABLAB: store room passes") << Texts() << std::string("Almoxarifado")
                                                   << std::string("Almoxarifado") << false;
  QTest::newRow("empty TABLAB: anything else refused") << Texts() << std::string("LAB CENTRAL")
                                                       << std::string("LAB CENTRAL") << true;
  QTest::newRow("one row: whatever was typed") << Texts({"LAB UNICO"}) << std::string("qualquer")
                                               << std::string("LAB UNICO") << false;
  QTest::newRow("one row: the store room too") << Texts({"LAB UNICO"}) << std::string("Almoxarifado")
                                               << std::string("LAB UNICO") << false;
}

void LotSupplierSelectionTest::locationCheck() {
  QFETCH(Texts, places);
  QFETCH(std::string, typed);
  QFETCH(std::string, stored);
  QFETCH(bool, refused);
  // `places` replaces the two default TABLAB rows.
  Selections f(places);
  f.dm.losses.list().fieldByName("LABORATORIO").setText(typed);
  f.location.LocationLeft();
  QCOMPARE(f.loss("LABORATORIO"), stored);
  QCOMPARE(f.messages.shown, refused ? Texts({Cp("Usando o mouse, clique no campo LOCAL e selecione um dos locais "
                                                 "válidos para este campo. Depois tecle <ENTER>")})
                                     : Texts());
  // A refusal sends the focus back to the location. An accepted location moves nothing, and in
  // both cases the locations list is left closed.
  QCOMPARE(f.screen.focus, std::string(refused ? "location" : ""));
  QVERIFY(!f.dm.locations.list().active());
}

void LotSupplierSelectionTest::emptyLocationBoxShowsTheStoreRoom() {
  Selections f;
  // Entering an empty location box fills it with the store room. Entering one that already has a
  // text leaves that text as it is.
  f.location.LocationEntered();
  QCOMPARE(f.locationView.locationText, std::string("Almoxarifado"));
  f.locationView.locationText = "LAB SOLIDOS";
  f.location.LocationEntered();
  QCOMPARE(f.locationView.locationText, std::string("LAB SOLIDOS"));
}

QTEST_GUILESS_MAIN(LotSupplierSelectionTest)
#include "test_lot_supplier_selection.moc"
