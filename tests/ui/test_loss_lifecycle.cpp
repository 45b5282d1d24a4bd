// One loss through the panel: numbering and defaults of a new loss, the completeness
// check of a controlled component on insert, move, cancel, delete and exit, and a post the
// server refuses. Each scenario asserts the exact messages and the rows on the server.
#include <QPushButton>
#include <QSignalSpy>

#include "entry_panel_fixture.h"
#include "platform/dates.h"

namespace {

QString M(const char* cp1252) { return Utf8Of(cp1252); }

QStringList Codes(const LossPanelFixture& f) {
  QStringList codes;
  for (const QStringList& row : f.Rows("select ESTACAO, CODIGO from PERDAS order by ESTACAO, CODIGO"))
    codes << row[0] + "/" + row[1];
  return codes;
}

// A: complete; B: lacks its DCB; C: complete (dates in list order).
std::vector<LossRow> ThreeLosses(bool firstIncomplete = false) {
  return {Complete("01", 1, "2024-01-10", "AAA", firstIncomplete ? "" : "DCB01"),
          Complete("01", 2, "2024-02-10", Cp("ÁCIDO BÓRICO"), ""), Complete("01", 3, "2024-03-10", "CCC")};
}

}  // namespace

class LossLifecycleTest : public QObject {
  Q_OBJECT

 private slots:
  void newLossTakesTheNextNumber_data();
  void newLossTakesTheNextNumber();
  void newLossDefaultsAndPost();
  void insertOnIncompleteControlledLossReturnsToIt_data();
  void insertOnIncompleteControlledLossReturnsToIt();
  void insertOnIncompleteLossNotControlledGoesThrough();
  void movingOverAnIncompleteLoss();
  void cancelOfANewLossSuspendsTheCheck();
  void deleteOfAnIncompleteLossSuspendsTheCheck();
  void exitButton_data();
  void exitButton();
  void refusedPostKeepsTheTypedLoss();
  void refusedEditKeepsTheLossNumber();
};

void LossLifecycleTest::newLossTakesTheNextNumber_data() {
  QTest::addColumn<QStringList>("rows");  // station/code
  QTest::addColumn<QString>("station");
  QTest::addColumn<int>("expected");
  QTest::newRow("empty table") << QStringList() << "01" << 1;
  QTest::newRow("1, 2, 7 at this station") << QStringList({"01/1", "01/2", "01/7"}) << "01" << 8;
  QTest::newRow("7 at another station") << QStringList({"01/1", "01/2", "05/7"}) << "01" << 8;
  QTest::newRow("a station with no loss") << QStringList({"01/1", "01/2", "05/7"}) << "09" << 8;
}

void LossLifecycleTest::newLossTakesTheNextNumber() {
  QFETCH(QStringList, rows);
  QFETCH(QString, station);
  QFETCH(int, expected);
  std::vector<LossRow> seed;
  for (const QString& row : rows) {
    const QStringList key = row.split('/');
    seed.push_back(Complete(key[0].toStdString(), key[1].toInt(), "2024-01-10", "AAA"));
  }
  LossPanelFixture f(seed);
  f.session.station = station.toStdString();
  f.press(DBNavigator::Insert);
  QCOMPARE(f.perdas().state(), DataSetState::Insert);
  QCOMPARE(f.panel->codeEdit->text(), QString::number(expected));
  QCOMPARE(f.rules->newLossCode(), expected);
  QCOMPARE(Shown(f.messages), QStringList());
}

void LossLifecycleTest::newLossDefaultsAndPost() {
  LossPanelFixture f({Complete("01", 4, "2024-01-10", "AAA")});
  QVERIFY(f.active());
  LossEntryPanel& p = *f.panel;
  f.press(DBNavigator::Insert);
  QCOMPARE(p.dateEdit->text(), Utf8Of(FormatDateBr(Today())));
  QCOMPARE(QApplication::focusWidget(), p.dateEdit);
  QCOMPARE(p.storeCnpjEdit->text(), QString("11222333000181"));
  QCOMPARE(p.stationEdit->text(), QString());  // the station comes with the post
  QCOMPARE(p.codeEdit->text(), QString("5"));

  // The user types the loss the keyboard way; the check is on, and posting an incomplete
  // loss raises no message.
  f.component.controlled = true;
  QTest::keyClick(p.dateEdit, Qt::Key_Return);
  QTest::keyClicks(p.componentEdit, QString::fromUtf8("ÉTER"));
  QTest::keyClick(p.componentEdit, Qt::Key_Return);
  QTest::keyClicks(p.quantityEdit, "2,5");
  QTest::keyClick(p.quantityEdit, Qt::Key_Return);
  QTest::keyClicks(p.lotEdit, "LT9");
  QTest::keyClick(p.lotEdit, Qt::Key_Return);
  QCOMPARE(QApplication::focusWidget(), p.supplierEdit);
  f.press(DBNavigator::Post);
  QCOMPARE(Shown(f.messages), QStringList());
  QCOMPARE(f.perdas().state(), DataSetState::Browse);
  QCOMPARE(p.stationEdit->text(), QString("01"));

  const auto rows = f.Rows(
      "select ESTACAO, CODIGO, LOJA, COMPONENTE, QUANTIDADE, LOTE, FORNECEDOR, DCB, extract(day from DATA), "
      "extract(month from DATA) from PERDAS where CODIGO = 5");
  QCOMPARE(rows.size(), std::size_t(1));
  const CivilDate today = CivilFromDays(Today());
  QCOMPARE(rows[0], QStringList({"01", "5", "11222333000181", QString::fromUtf8("ÉTER"), "2.5", "LT9", "<null>",
                                 "<null>", QString::number(today.day), QString::number(today.month)}));
}

void LossLifecycleTest::insertOnIncompleteControlledLossReturnsToIt_data() {
  QTest::addColumn<bool>("firstIncomplete");
  QTest::addColumn<QStringList>("expected");
  const QString m3 = M(kIncompleteLossReached), m4 = M(kIncompleteLossOnInsert), m5 = M(kIncompleteLossLeft);
  // (4) before the insert and (5) before its scroll on the incomplete loss; the reload
  // comes back to it: (3) for the search, (3) for the insert's own after-scroll.
  QTest::newRow("first loss complete") << false << QStringList({m4, m5, m3, m3});
  // The reload also passes over the first loss: (3) when it opens there, (5) when the
  // search leaves it.
  QTest::newRow("first loss incomplete too") << true << QStringList({m4, m5, m3, m5, m3, m3});
}

void LossLifecycleTest::insertOnIncompleteControlledLossReturnsToIt() {
  QFETCH(bool, firstIncomplete);
  QFETCH(QStringList, expected);
  LossPanelFixture f(ThreeLosses(firstIncomplete));
  QVERIFY(f.active());
  f.press(DBNavigator::Next);
  f.component.controlled = true;  // the look-up found a controlled component
  f.press(DBNavigator::Insert);
  QCOMPARE(Shown(f.messages), expected);
  // No new record; the full list again, on the incomplete loss.
  QCOMPARE(f.perdas().state(), DataSetState::Browse);
  QCOMPARE(f.perdas().recordCount(), 3);
  QCOMPARE(f.perdas().recNo(), 2);
  QCOMPARE(f.panel->componentEdit->text(), QString::fromUtf8("ÁCIDO BÓRICO"));
  QCOMPARE(f.panel->dateEdit->text(), QString("10/02/24"));
  QCOMPARE(QApplication::focusWidget(), f.panel->dateEdit);
  QVERIFY(f.component.controlled);
  QCOMPARE(Codes(f), QStringList({"01/1", "01/2", "01/3"}));
}

void LossLifecycleTest::insertOnIncompleteLossNotControlledGoesThrough() {
  LossPanelFixture f(ThreeLosses());
  f.press(DBNavigator::Next);
  f.press(DBNavigator::Insert);
  QCOMPARE(Shown(f.messages), QStringList());
  QCOMPARE(f.perdas().state(), DataSetState::Insert);
  QCOMPARE(f.perdas().recordCount(), 4);
  QCOMPARE(f.panel->codeEdit->text(), QString("4"));
}

void LossLifecycleTest::movingOverAnIncompleteLoss() {
  LossPanelFixture f(ThreeLosses());
  f.component.controlled = true;
  f.press(DBNavigator::Next);  // onto the incomplete loss: (3)
  QCOMPARE(f.panel->componentEdit->text(), QString::fromUtf8("ÁCIDO BÓRICO"));
  f.press(DBNavigator::Next);  // leaving it: (5)
  QCOMPARE(Shown(f.messages), QStringList({M(kIncompleteLossReached), M(kIncompleteLossLeft)}));
  QCOMPARE(f.panel->componentEdit->text(), QString("CCC"));
}

void LossLifecycleTest::cancelOfANewLossSuspendsTheCheck() {
  LossPanelFixture f(ThreeLosses());
  QVERIFY(f.active());
  f.press(DBNavigator::Insert);
  f.component.controlled = true;
  QTest::keyClicks(f.panel->dateEdit, "0503");  // something typed, nothing complete
  f.press(DBNavigator::Cancel);
  QCOMPARE(Shown(f.messages), QStringList({M(kIncompleteLossLeft)}));
  // Suspended until the next insert: moving over the incomplete loss says nothing.
  f.press(DBNavigator::First);
  f.press(DBNavigator::Next);
  f.press(DBNavigator::Next);
  QCOMPARE(f.messages.shown.size(), std::size_t(1));
  QCOMPARE(f.perdas().recordCount(), 3);
  QCOMPARE(Codes(f), QStringList({"01/1", "01/2", "01/3"}));
}

void LossLifecycleTest::deleteOfAnIncompleteLossSuspendsTheCheck() {
  std::vector<LossRow> rows = ThreeLosses();
  rows.push_back(Complete("01", 4, "2024-04-10", "DDD", ""));
  LossPanelFixture f(rows);
  f.press(DBNavigator::Next);
  f.component.controlled = true;
  f.press(DBNavigator::Delete);
  QCOMPARE(Shown(f.messages), QStringList({M(kIncompleteLossLeft)}));
  QCOMPARE(f.messages.asked, std::vector<std::string>({"Excluir o registro?"}));
  QCOMPARE(Codes(f), QStringList({"01/1", "01/3", "01/4"}));
  f.press(DBNavigator::Last);  // another incomplete loss: no message now
  QCOMPARE(f.panel->componentEdit->text(), QString("DDD"));
  QCOMPARE(f.messages.shown.size(), std::size_t(1));
}

void LossLifecycleTest::exitButton_data() {
  QTest::addColumn<bool>("onIncomplete");
  QTest::addColumn<bool>("controlled");
  QTest::addColumn<QStringList>("expected");
  QTest::addColumn<bool>("leaves");
  // (2), then the return to the loss: (3) where the search lands.
  QTest::newRow("incomplete, controlled") << true << true << QStringList({M(kIncompleteLossOnExit), M(kIncompleteLossReached)}) << false;
  QTest::newRow("complete, controlled") << false << true << QStringList() << true;
  QTest::newRow("incomplete, not controlled") << true << false << QStringList() << true;
}

void LossLifecycleTest::exitButton() {
  QFETCH(bool, onIncomplete);
  QFETCH(bool, controlled);
  QFETCH(QStringList, expected);
  QFETCH(bool, leaves);
  LossPanelFixture f(ThreeLosses());
  QVERIFY(f.active());
  LossEntryPanel& p = *f.panel;
  QSignalSpy exit(&p, &LossEntryPanel::exitConfirmed);
  if (onIncomplete) f.press(DBNavigator::Next);
  f.component.controlled = controlled;
  QTest::mouseClick(p.exitButton, Qt::LeftButton);
  QCOMPARE(Shown(f.messages), expected);
  QCOMPARE(exit.count(), leaves ? 1 : 0);
  QCOMPARE(f.perdas().active(), !leaves);
  QCOMPARE(f.dm.components.record().active(), !leaves);
  QCOMPARE(f.dm.units.list().active(), !leaves);
  if (!leaves) {
    QCOMPARE(f.perdas().recNo(), 2);
    QCOMPARE(QApplication::focusWidget(), p.dateEdit);
  }
  QCOMPARE(Codes(f), QStringList({"01/1", "01/2", "01/3"}));
}

void LossLifecycleTest::refusedPostKeepsTheTypedLoss() {
  LossPanelFixture f({Complete("01", 5, "2024-01-10", "AAA")});
  QVERIFY(f.active());
  LossEntryPanel& p = *f.panel;
  f.press(DBNavigator::Insert);
  QCOMPARE(p.codeEdit->text(), QString("6"));
  QTest::keyClick(p.dateEdit, Qt::Key_Return);
  QTest::keyClicks(p.componentEdit, "SOMENTE MEU");
  QTest::keyClick(p.componentEdit, Qt::Key_Return);
  // Meanwhile another workstation of the same station stored its loss 6.
  f.Exec(InsertSql(Complete("01", 6, "2024-01-11", "DE OUTRO")));
  f.press(DBNavigator::Post);

  QCOMPARE(f.messages.shown.size(), std::size_t(1));
  const QString refused = Shown(f.messages).first();
  QVERIFY2(refused.startsWith(QString::fromUtf8("A perda não pôde ser gravada no servidor.\r")), qPrintable(refused));
  QVERIFY2(refused.endsWith(QString::fromUtf8("\rOs dados digitados continuam na tela: confira-os e grave novamente.")),
           qPrintable(refused));
  QVERIFY2(refused.contains("PK_PERDAS"), qPrintable(refused));
  // What was typed is still on the screen, ready to be posted again.
  QCOMPARE(p.componentEdit->text(), QString("SOMENTE MEU"));
  QVERIFY(f.perdas().state() == DataSetState::Edit || f.perdas().state() == DataSetState::Insert);
  QCOMPARE(f.Rows("select COMPONENTE from PERDAS where CODIGO = 6"), std::vector<QStringList>({{"DE OUTRO"}}));

  // The next post takes the next free number.
  f.press(DBNavigator::Post);
  QCOMPARE(f.messages.shown.size(), std::size_t(1));
  QCOMPARE(f.perdas().state(), DataSetState::Browse);
  QCOMPARE(p.codeEdit->text(), QString("7"));
  QCOMPARE(f.Rows("select ESTACAO, CODIGO, COMPONENTE from PERDAS order by CODIGO"),
           std::vector<QStringList>({{"01", "5", "AAA"}, {"01", "6", "DE OUTRO"}, {"01", "7", "SOMENTE MEU"}}));
}

void LossLifecycleTest::refusedEditKeepsTheLossNumber() {
  LossPanelFixture f(ThreeLosses());
  QVERIFY(f.active());
  LossEntryPanel& p = *f.panel;
  QTest::mouseClick(p.tableButton, Qt::LeftButton);
  DataSetTableModel& table = *p.lossTable->dataModel();
  const int codeColumn = 11;
  QCOMPARE(table.headerData(codeColumn, Qt::Horizontal).toString(), QString::fromUtf8(" Código"));
  // The number of loss 3 typed over in the table: 1 is taken, the server refuses it.
  QVERIFY(table.setData(table.index(2, codeColumn), "1"));
  f.press(DBNavigator::Post);
  QCOMPARE(f.messages.shown.size(), std::size_t(1));
  QVERIFY(Shown(f.messages).first().startsWith(QString::fromUtf8("A perda não pôde ser gravada no servidor.")));
  // Corrected by the user and posted again: the loss keeps the number the user gave.
  QVERIFY(table.setData(table.index(2, codeColumn), "9"));
  f.press(DBNavigator::Post);
  QCOMPARE(f.messages.shown.size(), std::size_t(1));
  QCOMPARE(Codes(f), QStringList({"01/1", "01/2", "01/9"}));
}

QTEST_MAIN(LossLifecycleTest)
#include "test_loss_lifecycle.moc"
