// The lot and supplier lists and the location box on the whole program, the keyboard way:
// Enter and Esc in the lists, the main buttons and the cancel button while a list is open,
// where the focus goes, the lists' places and names, and the exact messages.
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>

#include "store/data_module.h"
#include "shell_fixture.h"
#include "ui/widgets/db_combo_box.h"
#include "ui/widgets/db_edit.h"
#include "ui/widgets/db_grid.h"

namespace {

// Callers write accented text as octal CP1252 escapes. U turns it into a QString through
// Cp1252ToUtf8, so expected captions and messages compare equal to what the program shows.
QString U(const char* cp1252) { return QString::fromStdString(Cp1252ToUtf8(cp1252)); }

// The program logged in on a loss of "Vitamina C" whose supplier is "Antigo".
struct LoggedIn : ShellFixture {
  // Stays null until Begin has logged in, so every helper below needs Begin to have returned true.
  LossEntryPanel* panel = nullptr;

  // Seeds the database before Start: one loss at station 12 with component "Vitamina C" and
  // supplier "Antigo", and two lots of that component with different suppliers and locations. It
  // also adds three suppliers, two of which share the trade name "Quimifarma", and two locations.
  // It returns false if the program does not start or the loss panel is not shown before qWaitFor
  // times out.
  bool Begin() {
    Exec("insert into PERDAS (ESTACAO, CODIGO, COMPONENTE, FORNECEDOR) values ('12', 1, 'Vitamina C', 'Antigo')");
    Exec("insert into ESTLOTE (DESCRICAO, LOTE, FORNECEDOR, LABORATORIO) values ('Vitamina C', 'VC-1', "
         "'Quimifarma', 'LAB SOLIDOS')");
    Exec("insert into ESTLOTE (DESCRICAO, LOTE, FORNECEDOR, LABORATORIO) values ('Vitamina C', 'VC-2', "
         "'Vitalfarma', 'Almoxarifado')");
    Exec("insert into FORNECED (CODIGO, NOME, NOMEFANTASIA) values ('0001', 'Quimifarma SP', 'Quimifarma')");
    Exec("insert into FORNECED (CODIGO, NOME, NOMEFANTASIA) values ('0002', 'Quimifarma MG', 'Quimifarma')");
    Exec("insert into FORNECED (CODIGO, NOME, NOMEFANTASIA) values ('0003', 'Botica', 'Botica Insumos')");
    Exec("insert into TABLAB (LABORATORIO) values ('LAB CENTRAL')");
    Exec("insert into TABLAB (LABORATORIO) values ('LAB SOLIDOS')");
    if (!Start()) return false;
    Login("MARIA", "abc123");
    panel = form->lossPanel;
    return QTest::qWaitFor([this] { return panel->isVisible(); });
  }
  QWidget* focused() const { return QApplication::focusWidget(); }
  // Accepts the control itself or any widget inside it, since a composite control such as a grid
  // or an editable box may hold the focus on an inner child.
  bool focusIn(QWidget* control) const {
    QWidget* now = focused();
    return now && (now == control || control->isAncestorOf(now));
  }
  // All three buttons must be enabled. The separate helper below needs all three disabled, which
  // is stricter than negating this one: !mainButtonsEnabled would already pass with a single
  // disabled button.
  bool mainButtonsEnabled() const {
    return panel->exitButton->isEnabled() && panel->tableButton->isEnabled() && panel->searchButton->isEnabled();
  }
  bool mainButtonsDisabled() const {
    return !panel->exitButton->isEnabled() && !panel->tableButton->isEnabled() && !panel->searchButton->isEnabled();
  }
  template <class T>
  T* child(const char* name) const {
    // Looks the widget up by objectName and gives null when no child of type T has that name, so
    // tests check the pointers before use.
    return panel->findChild<T*>(QString::fromLatin1(name));
  }
  // Puts the focus in a field, types a new text and presses Enter.
  void EnterText(QWidget* field, const QString& text) const {
    // Focus is given as if by a click, so the field gets the focus events the user would produce.
    field->setFocus(Qt::MouseFocusReason);
    // Only a line edit is cleared: its text is selected and erased with Backspace. Any other
    // widget keeps its text and just receives the typed keys.
    if (auto* edit = qobject_cast<QLineEdit*>(field)) {
      edit->selectAll();
      QTest::keyClick(edit, Qt::Key_Backspace);
    }
    // Keys go to whatever holds the focus after clearing. Enter is sent even with no text, which
    // is how an empty lot field opens its list.
    if (!text.isEmpty()) QTest::keyClicks(focused(), text);
    QTest::keyClick(focused(), Qt::Key_Return);
  }
  QString loss(const char* column) const {
    // Reads the column from the current record of the losses data set, converted from CP1252. This
    // checks the stored value, not the text an edit happens to show.
    return QString::fromStdString(Cp1252ToUtf8(program->dataModule().losses.list().fieldByName(column).asText()));
  }
};

// Pairs each column's header with its pixel width as "title/width", for example " Lote/107", so
// one comparison covers captions, order and widths.
QStringList Titles(DBGrid* grid) {
  QStringList titles;
  for (int c = 0; c < grid->model()->columnCount(); ++c)
    titles << grid->model()->headerData(c, Qt::Horizontal).toString() + "/" +
                  QString::number(grid->horizontalHeader()->sectionSize(c));
  return titles;
}

}  // namespace

class LotSupplierPickersTest : public QObject {
  Q_OBJECT

 private slots:
  void lotTakenFromTheListWithTheKeyboard();
  void escGivesUpTheLotListEveryTime();
  void supplierTakenFromTheListWithEnter();
  void escOnTheSupplierListRestoresTheSupplier();
  void refusedLocationKeepsTheFocus();
};

void LotSupplierPickersTest::lotTakenFromTheListWithTheKeyboard() {
  LoggedIn f;
  QVERIFY(f.Begin());
  auto* list = f.child<QFrame>("PainelCompras");
  auto* grid = f.child<DBGrid>("GradeCompra");
  auto* take = f.child<QPushButton>("BotEnter");
  auto* cancel = f.child<QPushButton>("BotCancel");
  QVERIFY(list && grid && take && cancel);
  QVERIFY(list->isHidden());

  // Enter on an empty lot field opens the list of lots for the loss's component.
  f.EnterText(f.panel->lotEdit, QString());
  QVERIFY(list->isVisible());
  // Place and size are compared to the exact pixel, so any change to the frame's layout fails
  // here.
  QCOMPARE(list->geometry(), QRect(141, 94, 513, 417));
  QCOMPARE(list->accessibleName(), U("Op\347\365es mais pr\363ximas"));
  QCOMPARE(f.child<QLabel>("Panel2")->text(), list->accessibleName());
  QCOMPARE(Titles(grid), QStringList({" Lote/107", " Fornecedor/275", " Validade/80"}));
  QCOMPARE(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
  QVERIFY(f.focusIn(grid));
  // While the list is open, the three main buttons are disabled and the form's cancel button is
  // the list's own button. After the list closes, the cancel button must be exitButton again.
  QVERIFY(f.mainButtonsDisabled());
  QCOMPARE(f.form->cancelButton(), cancel);

  // Enter in the grid goes to "Enter"; a second Enter takes the lot under the cursor.
  QTest::keyClick(grid, Qt::Key_Down);
  // Lot and supplier are read from the grid row under the cursor, so the assertions do not depend
  // on the order in which the two lots are listed.
  const QString lot = grid->model()->index(grid->currentRow(), 0).data().toString();
  const QString supplier = grid->model()->index(grid->currentRow(), 1).data().toString();
  // The first Enter in the grid only moves the focus to the take button. The Enter on that button
  // takes the lot, and with it the lot's supplier.
  QTest::keyClick(grid, Qt::Key_Return);
  QVERIFY(f.focusIn(take));
  QTest::keyClick(take, Qt::Key_Return);
  QVERIFY(list->isHidden());
  QCOMPARE(f.loss("LOTE"), lot);
  QCOMPARE(f.loss("FORNECEDOR"), supplier);
  QVERIFY(f.focusIn(f.panel->supplierEdit));
  QVERIFY(f.mainButtonsEnabled());
  QCOMPARE(f.form->cancelButton(), f.panel->exitButton);
  QVERIFY(f.messages.shown.empty());

  // The lot's supplier unchanged: Enter moves on to the location, no search.
  QTest::keyClick(f.panel->supplierEdit, Qt::Key_Return);
  // The supplier search list stayed closed, and the focus passed to the location box.
  QVERIFY(f.child<QFrame>("PainelCliProcura")->isHidden());
  QVERIFY(f.focusIn(f.panel->locationBox));
}

void LotSupplierPickersTest::escGivesUpTheLotListEveryTime() {
  LoggedIn f;
  QVERIFY(f.Begin());
  auto* list = f.child<QFrame>("PainelCompras");
  // Three rounds check that Esc keeps closing the list after it has been opened and closed before.
  for (int time = 0; time < 3; ++time) {
    f.EnterText(f.panel->lotEdit, QString());
    QVERIFY(list->isVisible());
    // Esc while the list is open closes the list, never the window.
    QTest::keyClick(f.focused(), Qt::Key_Escape);
    QVERIFY(list->isHidden());
    QVERIFY(f.form->isVisible());
    // After Esc both edits are empty and the focus is on the supplier, with the main buttons and
    // the exit button restored.
    QCOMPARE(f.panel->lotEdit->text(), QString());
    QCOMPARE(f.panel->supplierEdit->text(), QString());
    QVERIFY(f.focusIn(f.panel->supplierEdit));
    QVERIFY(f.mainButtonsEnabled());
    QCOMPARE(f.form->cancelButton(), f.panel->exitButton);
  }
  QVERIFY(f.messages.shown.empty());
}

void LotSupplierPickersTest::supplierTakenFromTheListWithEnter() {
  LoggedIn f;
  QVERIFY(f.Begin());
  auto* list = f.child<QFrame>("PainelCliProcura");
  auto* grid = f.child<DBGrid>("GradeClientes");
  QVERIFY(list && grid && list->isHidden());

  // "Quimifarma" is the trade name of two seeded suppliers, so the search shows two rows.
  f.EnterText(f.panel->supplierEdit, "Quimifarma");
  QVERIFY(list->isVisible());
  QCOMPARE(list->geometry(), QRect(40, 55, 543, 377));
  QCOMPARE(list->accessibleName(), U("Rela\347\343o de Fornecedores"));
  QCOMPARE(f.child<QLabel>("Panel14")->text(), list->accessibleName());
  QCOMPARE(Titles(grid), QStringList({"Fornecedor/230", U("Raz\343o Social/259")}));
  QCOMPARE(grid->model()->rowCount(), 2);
  QVERIFY(f.focusIn(grid));
  // The cursor starts in the first column, the trade name.
  QCOMPARE(grid->currentIndex().column(), 0);
  QVERIFY(f.mainButtonsDisabled());
  QCOMPARE(f.form->cancelButton(), f.child<QPushButton>("BotCliCancProc"));

  QTest::keyClick(grid, Qt::Key_Down);
  // Down then Enter takes the second match. Both matches carry the trade name "Quimifarma", and
  // that name is what is stored.
  QTest::keyClick(grid, Qt::Key_Return);
  QVERIFY(list->isHidden());
  QCOMPARE(f.loss("FORNECEDOR"), QString("Quimifarma"));
  QCOMPARE(f.panel->supplierEdit->text(), QString("Quimifarma"));
  // Taking a supplier from this list skips the location box and lands on the motive. Enter on an
  // unchanged supplier, by contrast, went to the location.
  QVERIFY(f.focusIn(f.panel->motiveBox));  // the location is skipped
  QVERIFY(f.mainButtonsEnabled());
  QCOMPARE(f.form->cancelButton(), f.panel->exitButton);
  QVERIFY(f.messages.shown.empty());
}

void LotSupplierPickersTest::escOnTheSupplierListRestoresTheSupplier() {
  LoggedIn f;
  QVERIFY(f.Begin());
  auto* list = f.child<QFrame>("PainelCliProcura");
  // "Xyz" matches no supplier, yet the list opens with all three rows.
  f.EnterText(f.panel->supplierEdit, "Xyz");
  QVERIFY(list->isVisible());
  QCOMPARE(f.child<DBGrid>("GradeClientes")->model()->rowCount(), 3);
  QTest::keyClick(f.focused(), Qt::Key_Escape);
  QVERIFY(list->isHidden());
  QVERIFY(f.form->isVisible());
  // Esc puts back the supplier the loss had before the search, in the edit and in the record, then
  // moves on to the motive.
  QCOMPARE(f.panel->supplierEdit->text(), QString("Antigo"));
  QCOMPARE(f.loss("FORNECEDOR"), QString("Antigo"));
  QVERIFY(f.focusIn(f.panel->motiveBox));
  QVERIFY(f.mainButtonsEnabled());
}

void LotSupplierPickersTest::refusedLocationKeepsTheFocus() {
  LoggedIn f;
  QVERIFY(f.Begin());
  f.panel->locationBox->setFocus(Qt::MouseFocusReason);
  // Ctrl+A selects the box's text so the typed text replaces it.
  QTest::keyClick(f.focused(), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(f.focused(), "lugar nenhum");
  // A text that is no known location brings up exactly one message and keeps the focus in the box.
  QTest::keyClick(f.focused(), Qt::Key_Return);
  QCOMPARE(Shown(f.messages), QStringList({U("Usando o mouse, clique no campo LOCAL e selecione um dos locais "
                                             "v\341lidos para este campo. Depois tecle <ENTER>")}));
  QVERIFY(f.focusIn(f.panel->locationBox));
  // The recorder is cleared so the next check sees only messages raised by the second attempt.
  f.messages.shown.clear();
  QTest::keyClick(f.focused(), Qt::Key_A, Qt::ControlModifier);
  // Lower-case "lab central" is accepted and stored as "LAB CENTRAL", so the match ignores case.
  QTest::keyClicks(f.focused(), "lab central");
  QTest::keyClick(f.focused(), Qt::Key_Return);
  QVERIFY(f.messages.shown.empty());
  QCOMPARE(f.loss("LABORATORIO"), QString("LAB CENTRAL"));
  QVERIFY(f.focusIn(f.panel->motiveBox));
}

QTEST_MAIN(LotSupplierPickersTest)
#include "test_lot_supplier_pickers.moc"
