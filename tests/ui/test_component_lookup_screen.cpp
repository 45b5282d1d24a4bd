// The component list and the unit picker on the loss panel, offscreen: typed with the
// keyboard, with the messages recorded and the loss row checked.
#include <QLabel>
#include <QPushButton>

#include "lookup_fixture.h"

namespace {

// The text every rejected quantity must show. quantityCheck compares whole message lists against
// it, so a change to one character of the panel's message fails each rejecting row.
const QString kInvalid = QString::fromUtf8("Valor inválido. Favor corrigir a quantidade.");

}  // namespace

// Each slot builds its own LookupFixture: a fresh suite database with the register seeded, the
// component and unit parts of the entry flow connected, and no messages recorded yet.
class TestComponentLookupScreen : public QObject {
  Q_OBJECT
 private slots:
  void exactNameFillsTheLoss();
  void unknownNameOpensTheListAndEscKeepsTheText();
  void pickFromTheListWithEnter();
  void unitPickerConfirmAdjustsTheQuantity();
  void unitReachedWithTheKeyboard();
  void quantityCheck_data();
  void quantityCheck();
  void pickersAreNamedAndHidden();
};

// "calmante" is not the name the edit ends up showing, yet Enter resolves it to Diazepam without
// opening the list. The lot, supplier, DCB and unit come from the register, the component is
// marked controlled, and the hint names its unit.
void TestComponentLookupScreen::exactNameFillsTheLoss() {
  LookupFixture f;
  QVERIFY(f.active());
  LossEntryPanel& p = *f.panel;
  f.newLossAtComponent();
  QCOMPARE(f.focused(), p.componentEdit);
  QTest::keyClicks(p.componentEdit, "calmante");
  QTest::keyClick(p.componentEdit, Qt::Key_Return);
  // An empty message list and a hidden picker together show that a single match is taken at once
  // rather than offered in the list.
  QCOMPARE(Shown(f.messages), QStringList());
  QVERIFY(f.picker->isHidden());
  QCOMPARE(f.focused(), p.quantityEdit);
  QCOMPARE(p.componentEdit->text(), QString("Diazepam"));
  QCOMPARE(p.unitEdit->text(), QString("mg"));
  QCOMPARE(p.lotEdit->text(), QString("DZ01"));
  QCOMPARE(p.supplierEdit->text(), QString("Beta"));
  QCOMPARE(p.dcbEdit->text(), QString("03029"));
  QVERIFY(f.component.controlled);
  QVERIFY(p.quantityHint->isVisible());
  QCOMPARE(p.quantityHintLabel->text(), QString::fromUtf8("<-- Atenção: Informar a quantidade em \"mg\""));
}

// A text with no exact match opens the list. Esc closes it and leaves the typed text both in the
// edit and in the COMPONENTE field of the row, with no message.
void TestComponentLookupScreen::unknownNameOpensTheListAndEscKeepsTheText() {
  LookupFixture f;
  QVERIFY(f.active());
  LossEntryPanel& p = *f.panel;
  f.newLossAtComponent();
  QTest::keyClicks(p.componentEdit, "zin");
  QTest::keyClick(p.componentEdit, Qt::Key_Return);
  QVERIFY(f.picker->isVisible());
  // The list's place on the panel is pinned, so a layout change that moves it fails here.
  QCOMPARE(f.picker->geometry(), QRect(144, 12, 470, 317));
  QCOMPARE(f.focused(), f.picker->grid);
  // While the list is open, Exit, Table and Search are disabled, so none of them can act under the
  // pop-up.
  QVERIFY(!f.mainButtonsEnabled());
  QCOMPARE(f.picker->grid->currentIndex().column(), 0);
  // The quantity edit, on the way, was neither entered nor checked.
  QVERIFY(p.quantityHint->isHidden());
  QTest::keyClick(f.picker->grid, Qt::Key_Escape);
  QVERIFY(f.picker->isHidden());
  QCOMPARE(f.focused(), p.componentEdit);
  QVERIFY(f.mainButtonsEnabled());
  QCOMPARE(p.componentEdit->text(), QString("zin"));
  // The field is checked as well as the edit: Esc must not clear what the row holds.
  QCOMPARE(f.field("COMPONENTE"), QString("zin"));
  QCOMPARE(Shown(f.messages), QStringList());
}

// "DI" opens the list on the names dataset, whose current row starts at Diazepam. One Down then
// reaches Dipirona gotas, and Enter copies its DCB, lot and supplier. The focus stays in the
// component edit until it is left.
void TestComponentLookupScreen::pickFromTheListWithEnter() {
  LookupFixture f;
  QVERIFY(f.active());
  LossEntryPanel& p = *f.panel;
  f.newLossAtComponent();
  QTest::keyClicks(p.componentEdit, "DI");
  QTest::keyClick(p.componentEdit, Qt::Key_Return);
  // While the list is open, the row still holds the typed prefix, not a chosen name.
  QCOMPARE(f.field("COMPONENTE"), QString("DI"));
  QCOMPARE(f.dm.components.names().fieldByName("COMPONENTE").asText(), std::string("Diazepam"));
  QTest::keyClick(f.picker->grid, Qt::Key_Down);
  QTest::keyClick(f.picker->grid, Qt::Key_Return);
  QVERIFY(f.picker->isHidden());
  QCOMPARE(f.focused(), p.componentEdit);
  QCOMPARE(p.componentEdit->text(), QString("Dipirona gotas"));
  QCOMPARE(p.dcbEdit->text(), QString("1.0235.0001"));
  QCOMPARE(p.lotEdit->text(), QString("DG01"));
  QCOMPARE(p.supplierEdit->text(), QString("Gama"));
  // Leaving the field fetches the name exactly.
  QTest::keyClick(p.componentEdit, Qt::Key_Return);
  QVERIFY(f.picker->isHidden());
  QCOMPARE(f.focused(), p.quantityEdit);
  // The second Enter does the exact look-up. That look-up takes the focus to the quantity and
  // loads the component's unit, ml, which the first pick did not reach.
  QCOMPARE(f.component.unit.str(), std::string("ml"));
  QCOMPARE(Shown(f.messages), QStringList());
}

// Glicerina is stored in ml with quantity 1. "K" is typed as the unit, and leaving the edit opens
// the unit list on kg. Confirming shows the adjustment message, keeps ml as the unit and converts
// the quantity: 1 kg is stored as 1250 ml.
void TestComponentLookupScreen::unitPickerConfirmAdjustsTheQuantity() {
  LookupFixture f;
  QVERIFY(f.active());
  LossEntryPanel& p = *f.panel;
  f.newLossOf("glicerina", "1");
  p.unitEdit->setFocus(Qt::MouseFocusReason);
  // The quantity "1" passed its check when the focus left it, so the hint stays hidden.
  QVERIFY(p.quantityHint->isHidden());
  // The whole unit is selected first, so "K" replaces "ml" instead of being appended to it.
  p.unitEdit->selectAll();
  QTest::keyClicks(p.unitEdit, "K");
  // Leaving the unit edit with the mouse starts the unit check, just as Enter does in the next
  // test.
  p.lotEdit->setFocus(Qt::MouseFocusReason);
  QVERIFY(f.unitPicker->isVisible());
  QCOMPARE(f.unitPicker->geometry(), QRect(112, 45, 217, 356));
  QCOMPARE(f.focused(), f.unitPicker->grid);
  QVERIFY(!f.mainButtonsEnabled());
  // The list's current row is the unit nearest to the typed "K".
  QCOMPARE(f.dm.units.list().fieldByName("UNIDADE").asText(), std::string("kg"));  // the nearest unit
  QTest::keyClick(f.unitPicker->grid, Qt::Key_Return);
  QVERIFY(f.unitPicker->isHidden());
  QVERIFY(f.mainButtonsEnabled());
  QCOMPARE(Shown(f.messages), QStringList{Utf8Of(UnitAdjustedMessage("kg", "ml"))});
  QCOMPARE(f.field("QUANTIDADE"), QString("1250"));
  QCOMPARE(f.field("UNIDADE"), QString("ml"));
  QCOMPARE(p.unitEdit->text(), QString("ml"));
}

// The unit has no tab stop: Alt+U takes the keyboard there, and the list closed goes on to the lot.
void TestComponentLookupScreen::unitReachedWithTheKeyboard() {
  LookupFixture f;
  QVERIFY(f.active());
  LossEntryPanel& p = *f.panel;
  f.newLossOf("glicerina", "1");
  // Alt+U is sent to the window handle, as a real key press would be, and lands in the unit edit
  // with its text selected.
  QTest::keyClick(f.window->windowHandle(), Qt::Key_U, Qt::AltModifier);
  QCOMPARE(f.focused(), p.unitEdit);
  QCOMPARE(p.unitEdit->selectedText(), QString("ml"));  // typing replaces it
  QTest::keyClicks(p.unitEdit, "K");
  QTest::keyClick(p.unitEdit, Qt::Key_Return);
  QVERIFY(f.unitPicker->isVisible());
  QCOMPARE(f.focused(), f.unitPicker->grid);
  // While the list is open Alt+U leaves the keyboard in it.
  QTest::keyClick(f.window->windowHandle(), Qt::Key_U, Qt::AltModifier);
  QCOMPARE(f.focused(), f.unitPicker->grid);
  QTest::keyClick(f.unitPicker->grid, Qt::Key_Return);
  QVERIFY(f.unitPicker->isHidden());
  // Closing the list sends the focus on to the lot, because the unit edit itself has no tab stop.
  QCOMPARE(f.focused(), p.lotEdit);
  QCOMPARE(f.field("QUANTIDADE"), QString("1250"));
  QCOMPARE(f.field("UNIDADE"), QString("ml"));
  QCOMPARE(Shown(f.messages), QStringList{Utf8Of(UnitAdjustedMessage("kg", "ml"))});
}

// Each row gives the typed text, the messages expected and what QUANTIDADE holds afterwards. Zero
// and negative values are rejected yet still written to the row. Letters and an empty edit leave
// the field empty. In "1.250,5" the dot is taken as a thousands separator and dropped, which gives
// 1250,5.
void TestComponentLookupScreen::quantityCheck_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QStringList>("messages");
  QTest::addColumn<QString>("stored");  // QUANTIDADE afterwards
  QTest::newRow("letters") << "abc" << QStringList{kInvalid} << "";
  QTest::newRow("zero") << "0" << QStringList{kInvalid} << "0";
  QTest::newRow("negative") << "-1" << QStringList{kInvalid} << "-1";
  QTest::newRow("nothing") << "" << QStringList{kInvalid} << "";
  QTest::newRow("thousands separator") << "1.250,5" << QStringList() << "1250,5";
}

// Talco is found exactly, so the focus is in the quantity before anything is typed. A rejected
// value keeps the focus there and shows the hint. An accepted value moves the focus on to the lot.
void TestComponentLookupScreen::quantityCheck() {
  QFETCH(QString, typed);
  QFETCH(QStringList, messages);
  QFETCH(QString, stored);
  LookupFixture f;
  QVERIFY(f.active());
  LossEntryPanel& p = *f.panel;
  f.newLossAtComponent();
  QTest::keyClicks(p.componentEdit, "talco");
  QTest::keyClick(p.componentEdit, Qt::Key_Return);
  QCOMPARE(f.focused(), p.quantityEdit);
  QTest::keyClicks(p.quantityEdit, typed);
  QTest::keyClick(p.quantityEdit, Qt::Key_Return);
  QCOMPARE(Shown(f.messages), messages);
  // The cast gives both branches of the conditional the common type QWidget*, which is what
  // focused() returns.
  QCOMPARE(f.focused(), messages.isEmpty() ? static_cast<QWidget*>(p.lotEdit) : p.quantityEdit);
  QCOMPARE(p.quantityHint->isVisible(), !messages.isEmpty());
  QCOMPARE(f.field("QUANTIDADE"), stored);
  // Only rejected rows check the edit's text, because an accepted value is written back
  // reformatted.
  if (!messages.isEmpty()) QCOMPARE(p.quantityEdit->text(), typed);
}

// Both pickers are looked up by object name, are children of the panel and stay hidden until used.
// Each title bar shows the same text as the accessible name, and the Enter and Esc buttons carry
// those accessible names.
void TestComponentLookupScreen::pickersAreNamedAndHidden() {
  LookupFixture f;
  QVERIFY(f.active());
  const struct {
    PickerFrame* frame;
    const char* name;
    const char* title;
    const char* grid;
    const char* enter;
    const char* esc;
  } pickers[] = {{f.picker, "PainelOpPerdas", "Opções mais próximas", "GradeOpPerdas", "BotEnterPerda", "BotEscPerdas"},
                 {f.unitPicker, "PainelOpUnidades", "Unidades Existentes", "GradeOpUnidades", "BotEnterUnidades",
                  "BotEscUnidades"}};
  for (const auto& picker : pickers) {
    QCOMPARE(picker.frame->objectName(), QString(picker.name));
    QCOMPARE(picker.frame->parentWidget(), f.panel);
    QVERIFY(picker.frame->isHidden());
    QCOMPARE(picker.frame->accessibleName(), QString::fromUtf8(picker.title));
    QCOMPARE(picker.frame->titleBar->text(), QString::fromUtf8(picker.title));
    QVERIFY(picker.frame->findChild<DBGrid*>(picker.grid));
    QCOMPARE(picker.frame->findChild<QPushButton*>(picker.enter)->accessibleName(), QString("Enter"));
    QCOMPARE(picker.frame->findChild<QPushButton*>(picker.esc)->accessibleName(), QString("Esc"));
  }
}

// QTEST_MAIN creates the application and runs each private slot in turn; a slot with a _data twin
// runs once for each of its rows.
QTEST_MAIN(TestComponentLookupScreen)
#include "test_component_lookup_screen.moc"
