// The component look-up without a screen: a data module on a fresh embedded database with
// a small register, a new loss being entered, and a fake of the screen. Each case types a
// name, leaves the component edit, and checks the loss row, what is remembered of the
// component, the choice list and the messages.
#include <QtTest>

#include "data/component_choice.h"
#include "data/component_lookup.h"
#include "store/data_module.h"
#include "support/component_seed.h"
#include "support/fake_lookup_views.h"
#include "support/fixtures.h"
#include "support/headless_workstation.h"

namespace {

// Converts between the core's CP1252 texts and QString by way of UTF-8, so that the expected
// values can be written as ordinary literals.
QString U(const std::string& cp1252) { return QString::fromStdString(Cp1252ToUtf8(cp1252)); }
std::string Cp(const QString& utf8) { return Utf8ToCp1252(utf8.toStdString()); }

// Each case builds its own fixture. Members are built in declaration order, so the suite exists
// before the workstation is made on its folder, and the references into the workstation are bound
// only after that.
struct Lookup {
  TempSuite suite;
  ConnectParams params;
  ScopedRecorder messages;
  HeadlessWorkstation station{suite.folder()};
  ComponentChoice& component = station.workstation.component;
  FakeComponentView& view = station.views->component;
  DataModule& dm = station.workstation.data;
  ComponentLookup& lookup = station.workstation.componentLookup;

  Lookup() {
    // The register is seeded through the connection parameters before the module's own stock
    // connection opens. Then the loss list opens and a row is inserted, so each case starts with
    // an unsaved loss being entered.
    params = suite.createMainDatabase();
    SeedRegister(params);
    dm.stockDb.setParam("Database", ":C:\\kestroda\\dados\\kestroda.bd");
    dm.stockDb.open();
    dm.losses.list().open();
    dm.losses.list().insert();
  }

  // The user types into the component edit (the edit writes the loss) and leaves it.
  void typeAndLeave(const QString& text) {
    // The fake edit and the loss field get the same CP1252 text before the look-up runs, so
    // whichever of the two it reads holds what was typed.
    view.componentText = Cp(text);
    dm.losses.list().fieldByName("COMPONENTE").setText(view.componentText);
    lookup.ResolveTypedComponent();
  }
  // The screen shows the loss as it now is.
  void showLoss() {
    // Copies four loss fields into the fake view, so that the next look-up step sees what the
    // screen would now show.
    view.componentText = dm.losses.list().fieldByName("COMPONENTE").asText();
    view.lotText = dm.losses.list().fieldByName("LOTE").asText();
    view.supplierText = dm.losses.list().fieldByName("FORNECEDOR").asText();
    view.dcbText = dm.losses.list().fieldByName("DCB").asText();
  }
  QString loss(const char* field) { return U(dm.losses.list().fieldByName(field).asText()); }
  // The order of the fields matches the "row" column of the data tables.
  QStringList row() {
    return {loss("COMPONENTE"), loss("UNIDADE"), loss("LOTE"), loss("FORNECEDOR"), loss("DCB")};
  }
  // The name of the record the choice list currently stands on.
  QString current() { return U(dm.components.names().fieldByName("COMPONENTE").asText()); }
  // The texts of every message the recorder captured, converted for comparison.
  QStringList shown() {
    QStringList texts;
    for (const std::string& text : messages.shown) texts << U(text);
    return texts;
  }
};

}  // namespace

class TestComponentLookup : public QObject {
  Q_OBJECT
 private slots:
  void exactName_data();
  void exactName();
  void blanksDoNothing_data();
  void blanksDoNothing();
  void nameNotInRegisterOpensTheList_data();
  void nameNotInRegisterOpensTheList();
  void synonymWithoutComponentGoesOnWithTheTypedName();
  void exactFetchFillsOnlyEmptyLotAndSupplier();
  void storedLossSteppedThroughKeepsItsValues_data();
  void storedLossSteppedThroughKeepsItsValues();
  void pickFromTheList_data();
  void pickFromTheList();
  void escKeepsTheTypedText();
  void pickedThenLeftIsFetchedExactly();
  void registerSpelledOtherwiseIsNeverExact();
};

void TestComponentLookup::exactName_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QStringList>("row");  // COMPONENTE, UNIDADE, LOTE, FORNECEDOR, DCB
  QTest::addColumn<bool>("controlled");
  QTest::addColumn<QString>("unit");
  QTest::addColumn<double>("density");
  // Matching ignores case, and the loss takes the register's spelling: "VITAMINA C" becomes
  // "Vitamina C". Only the Dipirona gotas row expects a non-zero density, 1.1.
  QTest::newRow("vitamin, unit kept in capitals") << "VITAMINA C" << QStringList{"Vitamina C", "g", "VC01", "Alfa", "08902"}
                                                  << false << "g" << 0.0;
  QTest::newRow("controlled, lower-case mark") << "diazepam" << QStringList{"Diazepam", "mg", "DZ01", "Beta", "03029"}
                                               << true << "mg" << 0.0;
  QTest::newRow("synonym in another case") << "VITC" << QStringList{"Vitamina C", "g", "VC01", "Alfa", "08902"} << false
                                           << "g" << 0.0;
  QTest::newRow("synonym of a controlled one") << "calmante" << QStringList{"Diazepam", "mg", "DZ01", "Beta", "03029"}
                                               << true << "mg" << 0.0;
  QTest::newRow("other group records the MS number")
      << "Dipirona GOTAS" << QStringList{"Dipirona gotas", "ml", "DG01", "Gama", "1.0235.0001"} << false << "ml" << 1.1;
  QTest::newRow("apostrophe") << QString::fromUtf8("Óleo de amêndoa d'água")
                              << QStringList{QString::fromUtf8("Óleo de amêndoa d'água"), "ml", "OA01", "Delta", "06543"}
                              << false << "ml" << 0.0;
}

void TestComponentLookup::exactName() {
  QFETCH(QString, typed);
  QFETCH(QStringList, row);
  QFETCH(bool, controlled);
  QFETCH(QString, unit);
  QFETCH(double, density);
  Lookup f;
  f.dm.losses.list().fieldByName("UNIDADE").setText("kg");  // a unit chosen before is replaced
  f.typeAndLeave(typed);
  // An exact name fills the row directly, with no message and no list.
  QCOMPARE(f.shown(), QStringList());
  QVERIFY(!f.view.listShown);
  QCOMPARE(f.row(), row);
  QCOMPARE(U(f.component.resolvedName), row[0]);
  QCOMPARE(f.component.controlled, controlled);
  QCOMPARE(U(f.component.unit), unit);
  QCOMPARE(f.component.density, density);
  QCOMPARE(f.dm.components.record().recordCount(), 1);  // stays open on the component
}

void TestComponentLookup::blanksDoNothing_data() {
  QTest::addColumn<QString>("typed");
  QTest::newRow("empty") << "";
  QTest::newRow("one blank") << " ";
  QTest::newRow("three blanks") << "   ";
}

// An empty text or up to three blanks leaves everything as it was. Four blanks, a case of
// nameNotInRegisterOpensTheList, open the list instead.
void TestComponentLookup::blanksDoNothing() {
  QFETCH(QString, typed);
  Lookup f;
  // This value is set beforehand, so the check below proves the look-up kept it.
  f.component.resolvedName = "Talco";
  f.typeAndLeave(typed);
  QVERIFY(!f.view.listShown);
  QVERIFY(f.view.buttonsEnabled);
  QCOMPARE(U(f.component.resolvedName), QString("Talco"));
  QVERIFY(!f.dm.components.names().active());
}

void TestComponentLookup::nameNotInRegisterOpensTheList_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("current");  // where the list stands
  // The list stands on the first name that begins with the typed text: "DIP" skips Diazepam and
  // stands on Dipirona gotas. A text that no name begins with leaves the list on Diazepam.
  QTest::newRow("prefix of two names") << "di" << "Diazepam";
  QTest::newRow("prefix of the second") << "DIP" << "Dipirona gotas";
  QTest::newRow("no name begins with it") << "Zinco" << "Diazepam";
  QTest::newRow("four blanks") << "    " << "Diazepam";
  QTest::newRow("trailing blank is another text") << "Talco " << "Diazepam";
}

void TestComponentLookup::nameNotInRegisterOpensTheList() {
  QFETCH(QString, typed);
  QFETCH(QString, current);
  Lookup f;
  f.typeAndLeave(typed);
  QCOMPARE(f.shown(), QStringList());
  QVERIFY(f.view.listShown);
  QVERIFY(!f.view.buttonsEnabled);
  QVERIFY(f.lookup.choosing());
  // The list holds every seeded component, not only those that match.
  QCOMPARE(f.dm.components.names().recordCount(), int(SeedComponents().size()));
  QCOMPARE(f.current(), current);
  QCOMPARE(f.loss("COMPONENTE"), typed);  // the loss keeps the text as typed
}

// "fantasma" is a synonym whose code, C99, has no component. The error names it capitalised, the
// capitalised form replaces the earlier "Talco" as the resolved name, the list still opens, and
// the loss keeps the lower-case text.
void TestComponentLookup::synonymWithoutComponentGoesOnWithTheTypedName() {
  Lookup f;
  f.typeAndLeave("Talco");  // an earlier look-up
  QCOMPARE(U(f.component.resolvedName), QString("Talco"));
  f.typeAndLeave("fantasma");
  QCOMPARE(f.shown(), QStringList{QString::fromUtf8("Erro nos dados. Não encontrei o Código C99 de SINONIMOS "
                                                    "(apelido: Fantasma) no Cadastro de Componentes.")});
  QCOMPARE(U(f.component.resolvedName), QString("Fantasma"));
  QVERIFY(f.view.listShown);
  QCOMPARE(f.loss("COMPONENTE"), QString("fantasma"));
}

// The lot and DCB are given to both the loss and the view. The exact fetch keeps them and fills
// only the empty supplier ("Alfa") and the unit.
void TestComponentLookup::exactFetchFillsOnlyEmptyLotAndSupplier() {
  Lookup f;
  f.dm.losses.list().fieldByName("LOTE").setText("MEU");
  f.view.lotText = "MEU";
  f.dm.losses.list().fieldByName("DCB").setText("X1");
  f.view.dcbText = "X1";
  f.typeAndLeave("glicerina");
  QCOMPARE(f.row(), (QStringList{"Glicerina", "ml", "MEU", "Alfa", "X1"}));
}

void TestComponentLookup::storedLossSteppedThroughKeepsItsValues_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QStringList>("row");  // COMPONENTE, UNIDADE, LOTE, FORNECEDOR, DCB
  QTest::addColumn<bool>("controlled");
  QTest::newRow("its own component, as shown") << "Talco" << QStringList{"Talco", "kg", "L9", "F9", "D9"} << false;
  QTest::newRow("its own component, retyped in capitals") << "TALCO" << QStringList{"Talco", "kg", "L9", "F9", "D9"} << false;
  QTest::newRow("another component") << "diazepam" << QStringList{"Diazepam", "mg", "L9", "F9", "D9"} << true;
}

// A stored loss of 2 kg of a component registered in g: leaving the component field
// without changing the component keeps the loss's unit, quantity, lot, supplier and DCB;
// another component brings its own unit. The component's marks are taken either way.
void TestComponentLookup::storedLossSteppedThroughKeepsItsValues() {
  QFETCH(QString, typed);
  QFETCH(QStringList, row);
  QFETCH(bool, controlled);
  Lookup f;
  // The new blank row is dropped, a stored loss is written with direct SQL, and closing and
  // reopening the list makes that loss the current row.
  f.dm.losses.list().cancel();
  ExecSql(f.params,
          "insert into PERDAS (ESTACAO, CODIGO, DATA, LOTE, FORNECEDOR, COMPONENTE, QUANTIDADE, UNIDADE, MOTIVO, DCB) "
          "values ('01', 1, '2024-01-10', 'L9', 'F9', 'Talco', 2, 'kg', 'Avaria', 'D9')");
  f.dm.losses.list().close();
  f.dm.losses.list().open();
  f.showLoss();
  // Starts the mark as the opposite of what is expected, so the check at the end proves the
  // look-up set it.
  f.component.controlled = !controlled;
  // The stored row goes into edit state, as it would when the user changes it on screen.
  f.dm.losses.list().edit();
  f.typeAndLeave(typed);
  QCOMPARE(f.shown(), QStringList());
  QCOMPARE(f.row(), row);
  QCOMPARE(f.loss("QUANTIDADE"), QString("2"));
  QCOMPARE(f.component.controlled, controlled);
}

void TestComponentLookup::pickFromTheList_data() {
  QTest::addColumn<QString>("lot");  // what the lot and supplier edits show
  QTest::addColumn<QString>("supplier");
  QTest::addColumn<QStringList>("row");
  QTest::newRow("both empty") << "" << "" << QStringList{"Dipirona gotas", "ml", "DG01", "Gama", "1.0235.0001"};
  // One empty box replaces both.
  QTest::newRow("lot empty, supplier typed") << "" << "Meu" << QStringList{"Dipirona gotas", "ml", "DG01", "Gama", "1.0235.0001"};
  QTest::newRow("both typed") << "L7" << "Meu" << QStringList{"Dipirona gotas", "ml", "L7", "Meu", "1.0235.0001"};
}

void TestComponentLookup::pickFromTheList() {
  QFETCH(QString, lot);
  QFETCH(QString, supplier);
  QFETCH(QStringList, row);
  Lookup f;
  f.dm.losses.list().fieldByName("LOTE").setText(Cp(lot));
  f.dm.losses.list().fieldByName("FORNECEDOR").setText(Cp(supplier));
  // "dip" opens the list on Dipirona gotas. The loss is then shown, so the view holds the lot and
  // supplier texts that this case set.
  f.typeAndLeave("dip");
  f.showLoss();
  f.component.controlled = true;
  f.lookup.TakeChosenComponent();
  QCOMPARE(f.row(), row);
  QCOMPARE(U(f.component.unit), QString("ml"));
  QCOMPARE(f.component.density, 1.1);
  QVERIFY(f.component.controlled);  // only an exact fetch says so
  QVERIFY(!f.dm.components.names().active());
  QVERIFY(!f.view.listShown);
  QVERIFY(f.view.buttonsEnabled);
  // Focus is handed back to the component edit exactly once after the pick.
  QCOMPARE(f.view.componentFocused, 1);
  QCOMPARE(f.shown(), QStringList());
}

void TestComponentLookup::escKeepsTheTypedText() {
  Lookup f;
  f.typeAndLeave("Zinco");
  // Closes the list without taking a component. The loss keeps "Zinco" and its other fields stay
  // empty.
  f.lookup.LeaveChoices();
  QCOMPARE(f.row(), (QStringList{"Zinco", "", "", "", ""}));
  QVERIFY(!f.dm.components.names().active());
  QVERIFY(!f.view.listShown);
  QVERIFY(f.view.buttonsEnabled);
  // Leaving the field again opens the list again.
  f.lookup.ResolveTypedComponent();
  QVERIFY(f.view.listShown);
}

void TestComponentLookup::pickedThenLeftIsFetchedExactly() {
  Lookup f;
  // Taking the component from the list leaves the controlled mark unset. Only after the loss is
  // shown and the field left again does the exact fetch set the mark and fill the lot, supplier
  // and DCB.
  f.typeAndLeave("Di");  // stands on Diazepam
  f.showLoss();
  f.lookup.TakeChosenComponent();
  QVERIFY(!f.component.controlled);
  f.showLoss();
  f.lookup.ResolveTypedComponent();
  QVERIFY(!f.view.listShown);
  QVERIFY(f.component.controlled);
  QCOMPARE(f.row(), (QStringList{"Diazepam", "mg", "DZ01", "Beta", "03029"}));
}

void TestComponentLookup::registerSpelledOtherwiseIsNeverExact() {
  Lookup f;
  // A register name in mixed case, "Zinco QUELATO". Typing "ZINCO" stands on it by prefix, and
  // picking it copies that spelling into the loss. Leaving the field again still opens the list
  // rather than fetching it.
  ExecSql(f.params, "insert into COMPONEN (CODIGO, COMPONENTE, UNID) values ('C07', 'Zinco QUELATO', 'g')");
  f.typeAndLeave("ZINCO");
  QCOMPARE(f.current(), QString("Zinco QUELATO"));
  f.showLoss();
  f.lookup.TakeChosenComponent();
  QCOMPARE(f.loss("COMPONENTE"), QString("Zinco QUELATO"));
  f.showLoss();
  f.lookup.ResolveTypedComponent();
  QVERIFY(f.view.listShown);
}

QTEST_GUILESS_MAIN(TestComponentLookup)
#include "test_component_lookup.moc"
