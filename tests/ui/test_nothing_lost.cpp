// What a user types or reads is neither lost nor hidden: a loss being typed is posted before
// the list is re-read or left (and stays on the screen when its post is refused), the combo
// boxes and grids keep the names of their labels for assistive technology, and a disabled
// main button looks disabled.
#include <QAccessible>
#include <QImage>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>

#include "entry_panel_fixture.h"

namespace {

// Pixels of the widget's grab close to `color`.
int PixelsOf(QWidget* widget, const QColor& color) {
  const QImage image = widget->grab().toImage();
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (std::abs(c.red() - color.red()) < 40 && std::abs(c.green() - color.green()) < 40 &&
          std::abs(c.blue() - color.blue()) < 40)
        ++count;
    }
  return count;
}

QString AccessibleName(QWidget* widget) {
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
  return iface ? iface->text(QAccessible::Name) : QString();
}

}  // namespace

class NothingLostTest : public QObject {
  Q_OBJECT

 private slots:
  void typedLossIsPostedBeforeTheListIsReread_data();
  void typedLossIsPostedBeforeTheListIsReread();
  void controlsKeepTheNamesOfTheirLabels();
  void disabledMainButtonLooksDisabled_data();
  void disabledMainButtonLooksDisabled();
};

void NothingLostTest::typedLossIsPostedBeforeTheListIsReread_data() {
  QTest::addColumn<QString>("trigger");
  QTest::addColumn<bool>("refused");
  for (const char* trigger : {"date order", "component order", "supplier order", "exit"})
    for (bool refused : {false, true})
      QTest::newRow((std::string(trigger) + (refused ? ", post refused" : ", typed")).c_str()) << QString(trigger) << refused;
}

void NothingLostTest::typedLossIsPostedBeforeTheListIsReread() {
  QFETCH(QString, trigger);
  QFETCH(bool, refused);
  LossPanelFixture f({Complete("01", 5, "2024-01-10", "AAA")});
  QVERIFY(f.active());
  LossEntryPanel& p = *f.panel;
  QSignalSpy exit(&p, &LossEntryPanel::exitConfirmed);
  f.press(DBNavigator::Insert);
  QTest::keyClick(p.dateEdit, Qt::Key_Return);
  QTest::keyClicks(p.componentEdit, "SOMENTE MEU");
  QTest::keyClick(p.componentEdit, Qt::Key_Return);
  // Another workstation of the same station stores its loss 6 meanwhile.
  if (refused) f.Exec(InsertSql(Complete("01", 6, "2024-01-11", "DE OUTRO")));
  if (trigger == "date order") QTest::mouseClick(p.orderByDateButton, Qt::LeftButton);
  else if (trigger == "component order") QTest::mouseClick(p.orderByComponentButton, Qt::LeftButton);
  else if (trigger == "supplier order") QTest::mouseClick(p.orderBySupplierButton, Qt::LeftButton);
  else QTest::mouseClick(p.exitButton, Qt::LeftButton);

  if (refused) {
    // Nothing re-read, the panel stays, the loss stays on the screen with the reason.
    QCOMPARE(f.messages.shown.size(), std::size_t(1));
    QVERIFY(Shown(f.messages).first().startsWith(QString::fromUtf8("A perda não pôde ser gravada no servidor.\r")));
    QCOMPARE(exit.count(), 0);
    QVERIFY(f.perdas().active());
    QCOMPARE(f.perdas().state(), DataSetState::Edit);
    QCOMPARE(p.componentEdit->text(), QString("SOMENTE MEU"));
    QCOMPARE(f.Rows("select COMPONENTE from PERDAS order by CODIGO"), std::vector<QStringList>({{"AAA"}, {"DE OUTRO"}}));
  } else {
    QVERIFY(f.messages.shown.empty());
    QCOMPARE(exit.count(), trigger == "exit" ? 1 : 0);
    QCOMPARE(f.Rows("select CODIGO, COMPONENTE from PERDAS order by CODIGO"),
             std::vector<QStringList>({{"5", "AAA"}, {"6", "SOMENTE MEU"}}));
    if (trigger != "exit") QCOMPARE(f.perdas().recordCount(), 2);
  }
}

void NothingLostTest::controlsKeepTheNamesOfTheirLabels() {
  LossPanelFixture f({Complete("01", 5, "2024-01-10", "AAA"), Complete("01", 6, "2024-01-11", "BBB")});
  QVERIFY(f.active());
  LossEntryPanel& p = *f.panel;
  p.SetLocations({"Almoxarifado", "Lab A"});
  const auto names = [&] {
    return QStringList({AccessibleName(p.locationBox), AccessibleName(p.motiveBox), AccessibleName(p.lossTable)});
  };
  const QStringList expected({"Local", "Motivo da Perda", "Tabela"});
  QCOMPARE(names(), expected);
  QCOMPARE(p.motiveBox->currentText(), QString("Avaria"));
  f.press(DBNavigator::Next);
  f.press(DBNavigator::Edit);
  p.motiveBox->setCurrentIndex(2);
  p.locationBox->setCurrentIndex(1);
  QCOMPARE(names(), expected);
  // The box's text is its value.
  QAccessibleInterface* motive = QAccessible::queryAccessibleInterface(p.motiveBox);
  QCOMPARE(motive->text(QAccessible::Value), p.motiveBox->currentText());
  QCOMPARE(motive->role(), QAccessible::ComboBox);
}

void NothingLostTest::disabledMainButtonLooksDisabled_data() {
  QTest::addColumn<QString>("button");
  QTest::addColumn<QColor>("color");
  QTest::newRow("Tabela, navy") << "table" << QColor(0x00, 0x00, 0x80);
  QTest::newRow("Pesquisa, maroon") << "search" << QColor(0x80, 0x00, 0x00);
  QTest::newRow("Sair, red") << "exit" << QColor(0xFF, 0x00, 0x00);
}

void NothingLostTest::disabledMainButtonLooksDisabled() {
  QFETCH(QString, button);
  QFETCH(QColor, color);
  LossPanelFixture f;
  QVERIFY(f.active());
  LossEntryPanel& p = *f.panel;
  QPushButton* b = button == "table" ? p.tableButton : button == "search" ? p.searchButton : p.exitButton;
  p.EnableMainButtons();
  QVERIFY(b->isEnabled());
  QVERIFY(PixelsOf(b, color) > 20);  // the caption in its colour
  p.DisableMainButtons();
  QVERIFY(!b->isEnabled());
  QCOMPARE(PixelsOf(b, color), 0);  // greyed
}

QTEST_MAIN(NothingLostTest)
#include "test_nothing_lost.moc"
