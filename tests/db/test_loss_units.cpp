// The units and the quantity of a loss without a screen: a data module on a fresh embedded
// database with UNIDADES, a new loss being entered, and a fake of the screen.
#include <QtTest>

#include "data/component_choice.h"
#include "store/data_module.h"
#include "data/loss_units.h"
#include "data/quantity.h"
#include "support/component_seed.h"
#include "support/fake_lookup_views.h"
#include "support/fixtures.h"
#include "support/headless_workstation.h"

namespace {

// Turns a CP1252 text into a QString by way of UTF-8, so the checks compare characters and not raw
// bytes.
QString U(const std::string& cp1252) { return QString::fromStdString(Cp1252ToUtf8(cp1252)); }

// Each case starts from a fresh main database whose UNIDADES holds only the given units. The stock
// database is opened next, then the units list, then the loss list with a new row being inserted.
// Every test therefore works on one loss that is still being entered.
struct UnitsCase {
  TempSuite suite;
  ConnectParams params;
  ScopedRecorder messages;
  HeadlessWorkstation station{suite.folder()};
  ComponentChoice& component = station.workstation.component;
  FakeUnitsView& view = station.views->units;
  DataModule& dm = station.workstation.data;
  LossUnits& units = station.workstation.lossUnits;

  explicit UnitsCase(const QStringList& table = {"g", "kg", "mg", "ml", "un"}) {
    params = suite.createMainDatabase();
    for (const QString& unit : table) ExecSql(params, "insert into UNIDADES (UNIDADE) values ('" + unit.toStdString() + "')");
    dm.stockDb.setParam("Database", ":C:\\kestroda\\dados\\kestroda.bd");
    dm.stockDb.open();
    dm.units.list().open();
    dm.losses.list().open();
    // The insert comes last so the loss is in Insert state. confirmAdjustsTheQuantity checks that
    // confirming a unit leaves it there and does not post it.
    dm.losses.list().insert();
  }
  QString loss(const char* field) { return U(dm.losses.list().fieldByName(field).asText()); }
  QStringList shown() {
    QStringList texts;
    for (const std::string& text : messages.shown) texts << U(text);
    return texts;
  }
  // Puts the units list's cursor on `unit`, as a user highlighting a row of the picker would. If
  // the unit is not in UNIDADES, the test fails here.
  void highlight(const char* unit) { QVERIFY(dm.units.list().locate("UNIDADE", {Value::MakeText(unit)})); }
};

// The exact text expected when a quantity is converted from `from` to `to`.
QString Adjusted(const char* from, const char* to) { return U(UnitAdjustedMessage(from, to)); }

}  // namespace

class TestLossUnits : public QObject {
  Q_OBJECT
 private slots:
  void typedUnit_data();
  void typedUnit();
  void confirmAdjustsTheQuantity_data();
  void confirmAdjustsTheQuantity();
  void escStoresTheHighlightedUnitWithoutAdjusting();
  void fourCharacterUnitIsStoredCutToThree();
  void quantityHint();
  void quantityCheck_data();
  void quantityCheck();
};

void TestLossUnits::typedUnit_data() {
  QTest::addColumn<QStringList>("table");
  QTest::addColumn<QString>("typed");
  QTest::addColumn<bool>("picker");
  QTest::addColumn<QString>("stored");  // UNIDADE of the loss afterwards
  // The edit's text is lowered before it is looked up. "KG" therefore finds "kg" and is stored
  // with no picker. A table holding only capitals never matches, so the picker opens and UNIDADE
  // stays empty, as it does for an unknown or empty text.
  QTest::newRow("capitals, lower case in the table") << QStringList{"g", "kg", "ml"} << "KG" << false << "kg";
  QTest::newRow("only capitals in the table") << QStringList{"G", "KG", "ML"} << "KG" << true << "";
  QTest::newRow("unknown unit") << QStringList{"g", "kg", "ml"} << "xx" << true << "";
  QTest::newRow("empty") << QStringList{"g", "kg", "ml"} << "" << true << "";
}

void TestLossUnits::typedUnit() {
  QFETCH(QStringList, table);
  QFETCH(QString, typed);
  QFETCH(bool, picker);
  QFETCH(QString, stored);
  UnitsCase f(table);
  f.view.unitText = typed.toStdString();
  f.units.CheckTypedUnit();
  QCOMPARE(U(f.view.unitText), typed.toLower());
  QCOMPARE(f.view.pickerShown, picker);
  QCOMPARE(f.units.pickerOpen(), picker);
  // While the picker is open the screen's buttons are disabled; they are enabled again only when
  // no picker is shown.
  QCOMPARE(f.view.buttonsEnabled, !picker);
  QCOMPARE(f.loss("UNIDADE"), stored);
  QCOMPARE(f.shown(), QStringList());
}

void TestLossUnits::confirmAdjustsTheQuantity_data() {
  QTest::addColumn<QString>("componentUnit");
  QTest::addColumn<double>("density");
  QTest::addColumn<QString>("quantity");
  QTest::addColumn<QString>("chosen");
  QTest::addColumn<QString>("expectedQuantity");
  QTest::addColumn<QString>("expectedUnit");
  QTest::addColumn<QStringList>("messages");
  // The conversion divides by the density. 1 kg = 1000 g, and 1000 / 0.8 = 1250 ml. 2 g / 0.8 =
  // 2.5, shown with a decimal comma as "2,5". 1 g / 0.9 = 1.1111…, rounded to "1,111". A solid
  // (component unit g), mg, or the component's own unit keeps the typed quantity and the chosen
  // unit with no message. A liquid with density 0 keeps them too, but shows kDensityMissing.
  QTest::newRow("1 kg of a liquid") << "ml" << 0.8 << "1" << "kg" << "1250" << "ml" << QStringList{Adjusted("kg", "ml")};
  QTest::newRow("2 g of a liquid") << "ml" << 0.8 << "2" << "g" << "2,5" << "ml" << QStringList{Adjusted("g", "ml")};
  QTest::newRow("rounded to three decimals") << "ml" << 0.9 << "1" << "g" << "1,111" << "ml"
                                             << QStringList{Adjusted("g", "ml")};
  QTest::newRow("a solid keeps its quantity") << "g" << 0.0 << "3" << "kg" << "3" << "kg" << QStringList();
  QTest::newRow("mg of a liquid is not converted") << "ml" << 0.8 << "3" << "mg" << "3" << "mg" << QStringList();
  QTest::newRow("same unit") << "ml" << 0.8 << "3" << "ml" << "3" << "ml" << QStringList();
  QTest::newRow("liquid without density") << "ml" << 0.0 << "2" << "kg" << "2" << "kg"
                                          << QStringList{U(kDensityMissing)};
}

void TestLossUnits::confirmAdjustsTheQuantity() {
  QFETCH(QString, componentUnit);
  QFETCH(double, density);
  QFETCH(QString, quantity);
  QFETCH(QString, chosen);
  QFETCH(QString, expectedQuantity);
  QFETCH(QString, expectedUnit);
  QFETCH(QStringList, messages);
  UnitsCase f;
  f.component.unit = componentUnit.toStdString();
  f.component.density = density;
  f.dm.losses.list().fieldByName("QUANTIDADE").setText(quantity.toStdString());
  // "xx" is not in UNIDADES, so the picker opens and ConfirmUnit can take whatever row is
  // highlighted.
  f.view.unitText = "xx";
  f.units.CheckTypedUnit();
  f.highlight(chosen.toLatin1().constData());
  f.units.ConfirmUnit();
  QCOMPARE(f.shown(), messages);
  QCOMPARE(f.loss("QUANTIDADE"), expectedQuantity);
  QCOMPARE(f.loss("UNIDADE"), expectedUnit);
  QCOMPARE(f.dm.losses.list().state(), DataSetState::Insert);  // still being entered
  QVERIFY(!f.view.pickerShown);
  QVERIFY(f.view.buttonsEnabled);
}

// Leaving the picker stores the highlighted unit as it stands. It skips the conversion and its
// message, even for kg on a liquid with a density.
void TestLossUnits::escStoresTheHighlightedUnitWithoutAdjusting() {
  UnitsCase f;
  f.component.unit = "ml";
  f.component.density = 0.8;
  f.dm.losses.list().fieldByName("QUANTIDADE").setText("1");
  f.view.unitText = "xx";
  f.units.CheckTypedUnit();
  f.highlight("kg");
  f.units.LeaveUnitPicker();
  QCOMPARE(f.shown(), QStringList());
  QCOMPARE(f.loss("QUANTIDADE"), QString("1"));
  QCOMPARE(f.loss("UNIDADE"), QString("kg"));
  QVERIFY(!f.view.pickerShown);
  QVERIFY(f.view.buttonsEnabled);
}

void TestLossUnits::fourCharacterUnitIsStoredCutToThree() {
  // Typing "x" lands on the nearest unit after it. That is "mcgx", the last row. The loss keeps
  // only its first three characters.
  UnitsCase f({"g", "kg", "mcgx"});
  f.view.unitText = "x";
  f.units.CheckTypedUnit();  // the nearest unit after "x" is the last one
  QCOMPARE(U(f.dm.units.list().fieldByName("UNIDADE").asText()), QString("mcgx"));
  f.units.ConfirmUnit();
  QCOMPARE(f.loss("UNIDADE"), QString("mcg"));
}

void TestLossUnits::quantityHint() {
  UnitsCase f;
  f.component.unit = "mg";
  f.units.ShowQuantityHint();
  QVERIFY(f.view.hintShown);
  QCOMPARE(U(f.view.hint), QString::fromUtf8("<-- Atenção: Informar a quantidade em \"mg\""));
  f.component.unit = "mcgx";
  // With "mg" the hint is 42 single-byte characters. 44 for "mcgx" shows that the hint quotes all
  // four characters of the unit, not the three a loss stores.
  QCOMPARE(QuantityHintText(f.component.unit).size(), std::size_t(44));
}

void TestLossUnits::quantityCheck_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<bool>("accepted");
  // Zero, a negative number, letters and nothing are refused. A decimal comma, a dot as thousands
  // separator and blanks around the number are accepted.
  QTest::newRow("zero") << "0" << false;
  QTest::newRow("negative") << "-1" << false;
  QTest::newRow("letters") << "abc" << false;
  QTest::newRow("nothing") << "" << false;
  QTest::newRow("decimal comma") << "2,5" << true;
  QTest::newRow("thousands separator and blanks") << " 1.250,5 " << true;
}

void TestLossUnits::quantityCheck() {
  QFETCH(QString, typed);
  QFETCH(bool, accepted);
  UnitsCase f;
  // The hint is shown first so the test can see whether CheckQuantity takes it down.
  f.units.ShowQuantityHint();
  f.view.quantityText = typed.toStdString();
  f.units.CheckQuantity();
  QCOMPARE(f.shown(), accepted ? QStringList() : QStringList{QString::fromUtf8("Valor inválido. Favor corrigir a quantidade.")});
  // A refusal sends the focus back to the quantity edit once; an accepted value does not move it.
  QCOMPARE(f.view.quantityFocused, accepted ? 0 : 1);
  QCOMPARE(f.view.hintShown, !accepted);  // it stays up until a positive quantity is left
}

QTEST_GUILESS_MAIN(TestLossUnits)
#include "test_loss_units.moc"
