// The search panel over the loss panel, offscreen, on a fresh suite database: opening it,
// its keyboard (tab order, Enter in a grid, "Sair" and Esc), the searches typed into its
// edits, and the loss panel left on the loss found in the order chosen.
#include <QPushButton>
#include <QtTest>

#include "data/loss_search.h"
#include "entry_panel_fixture.h"
#include "ui/losses/search_panel.h"
#include "ui/widgets/plain_edit.h"

namespace {

struct SearchScreen : LossPanelFixture {
  SearchScreen()
      : LossPanelFixture({Complete("01", 1, "2024-03-01", "Diazepam"), Complete("01", 2, "2024-03-05", "Talco"),
                          Complete("01", 3, "2024-03-10", "Glicerina")},
                         LossEntryFlow::List | LossEntryFlow::Search) {}
  void open() {
    QTest::mouseClick(panel->searchButton, Qt::LeftButton);
    QVERIFY(searchPanel->isVisible());
  }
  QWidget* focused() const { return QApplication::focusWidget(); }

  LossSearchPanel* searchPanel = panelParts().searchPanel;
  LossSearch* search = &workstation.lossSearch;
};

}  // namespace

class TestSearchPanel : public QObject {
  Q_OBJECT

 private slots:
  void opensInPlaceWithTheMainButtonsOff() {
    SearchScreen s;
    QVERIFY(s.active());
    s.open();
    QCOMPARE(s.searchPanel->objectName(), QString("PainelPesquisaPerdas"));
    QCOMPARE(s.searchPanel->geometry(), QRect(9, 77, 758, 403));
    QVERIFY(!s.panel->exitButton->isEnabled());
    QVERIFY(!s.panel->tableButton->isEnabled());
    QVERIFY(!s.panel->searchButton->isEnabled());
    // The tab order of the panel, from the date grid round to "Sair".
    QStringList order;
    QWidget* w = s.searchPanel->dateGrid;
    for (int i = 0; i < 10; ++i, w = w->nextInFocusChain()) {
      while (!w->isVisible() || w->focusPolicy() == Qt::NoFocus || w->parentWidget() != s.searchPanel)
        w = w->nextInFocusChain();
      order << w->objectName();
    }
    QCOMPARE(order, (QStringList{"GradeData", "GradeComp", "GradeForn", "PesqData", "EditComponente",
                                 "EditFornecedor", "BotOrdData", "BotProdcomp", "BotFornec", "BotSairPesquisa"}));
  }

  // Closing leaves the loss panel on the loss found, in the order chosen last.
  void closingLeavesTheLossFound_data() {
    QTest::addColumn<bool>("byEsc");
    QTest::newRow("Sair") << false;
    QTest::newRow("Esc") << true;
  }
  void closingLeavesTheLossFound() {
    QFETCH(bool, byEsc);
    SearchScreen s;
    QVERIFY(s.active());
    s.open();
    LossPanelFixture::Type(s.searchPanel->componentEdit, "talco");
    // The typing reads apart; the list lands on the text when the rows are put in place.
    QTRY_COMPARE(s.field("COMPONENTE"), QString("Talco"));
    QTest::keyClick(s.searchPanel->componentEdit, Qt::Key_Return);
    QCOMPARE(s.focused(), s.searchPanel->componentGrid);
    QTest::keyClick(s.searchPanel->componentGrid, Qt::Key_Down);  // the three grids move together
    QCOMPARE(s.field("COMPONENTE"), QString("Talco"));  // Talco is the last name
    if (byEsc)
      QTest::keyClick(s.focused(), Qt::Key_Escape);
    else
      QTest::mouseClick(s.searchPanel->exitButton, Qt::LeftButton);
    QVERIFY(!s.searchPanel->isVisible());
    QVERIFY(s.panel->exitButton->isEnabled());
    QCOMPARE(s.panel->componentEdit->text(), QString("Talco"));
    QCOMPARE(Utf8Of(s.dm.losses.list().commandText()), Utf8Of(LossListSelect(LossOrder::Component)));
    QVERIFY(s.messages.shown.empty());
  }

  // Opened from the keyboard, the panel holds the keyboard: what is typed reaches no loss
  // field under it, Tab goes round the panel's own controls, and closing gives the keyboard
  // back to "Pesquisa".
  void keyboardStaysInTheOpenPanel() {
    SearchScreen s;
    QVERIFY(s.active());
    const QString component = s.panel->componentEdit->text();
    s.panel->searchButton->setFocus(Qt::TabFocusReason);
    QTest::keyClick(s.panel->searchButton, Qt::Key_Space);
    QVERIFY(s.searchPanel->isVisible());
    QCOMPARE(s.focused(), static_cast<QWidget*>(s.searchPanel));
    QTest::keyClicks(s.focused(), "talco");
    QCOMPARE(s.dm.losses.list().state(), DataSetState::Browse);
    QCOMPARE(s.panel->componentEdit->text(), component);
    QTest::keyClick(s.focused(), Qt::Key_Tab);
    QCOMPARE(s.focused(), s.searchPanel->dateGrid);
    QTest::keyClick(s.focused(), Qt::Key_Backtab);
    QCOMPARE(s.focused(), s.searchPanel->exitButton);
    QTest::keyClick(s.focused(), Qt::Key_Tab);
    QCOMPARE(s.focused(), s.searchPanel->dateGrid);
    for (int i = 0; i < 4; ++i) QTest::keyClick(s.focused(), Qt::Key_Tab);
    QCOMPARE(s.focused(), s.searchPanel->componentEdit);
    QTest::keyClick(s.focused(), Qt::Key_Escape);
    QVERIFY(!s.searchPanel->isVisible());
    QCOMPARE(s.focused(), s.panel->searchButton);
    QVERIFY(s.messages.shown.empty());
  }

  void enterInAGridThenEnterCloses() {
    SearchScreen s;
    QVERIFY(s.active());
    s.open();
    QTest::mouseClick(s.searchPanel->orderBySupplierButton, Qt::LeftButton);
    QCOMPARE(s.focused(), s.searchPanel->supplierGrid);
    for (DBGrid* grid : {s.searchPanel->dateGrid, s.searchPanel->componentGrid, s.searchPanel->supplierGrid}) {
      grid->setFocus(Qt::TabFocusReason);
      QTest::keyClick(grid, Qt::Key_Return);
      QCOMPARE(s.focused(), s.searchPanel->exitButton);
      QVERIFY(s.searchPanel->isVisible());
    }
    QTest::keyClick(s.searchPanel->exitButton, Qt::Key_Return);
    QVERIFY(!s.searchPanel->isVisible());
  }

  void dateSearchByKeyboard() {
    SearchScreen s;
    QVERIFY(s.active());
    s.open();
    LossPanelFixture::Type(s.searchPanel->dateEdit, "06/03/24");
    QTest::keyClick(s.searchPanel->dateEdit, Qt::Key_Enter);
    QCOMPARE(s.focused(), s.searchPanel->dateGrid);
    QCOMPARE(s.field("COMPONENTE"), QString("Glicerina"));
    QCOMPARE(s.searchPanel->dateEdit->text(), QString("06/03/24"));  // Enter typed nothing
  }
};

QTEST_MAIN(TestSearchPanel)
#include "test_search_panel.moc"
