// What a loss's write-down leaves when the loss is corrected, deleted, or cleaned up at
// exit, when its unit is a mass and its lot's a volume, and when its lot has nothing left:
// the balances of every lot involved and the loss's movements, on a real embedded database.
#include <QtTest>

#include "app/shutdown.h"
#include "support/write_down_station.h"

namespace {

const char* const kSecond = "Cafeina Anidra";

// A suite with five lots of 10 G: L1 and L2 of the first component, L1 of another
// supplier, L1 at another location, and L1 of a second component.
struct FiveLots : WriteDownSuite {
  FiveLots() {
    addComponent("C002", kSecond, "DCB002");
    addLot("G", "10", "10");
    addLot("G", "10", "10", "C001", "L2");
    addLot("G", "10", "10", "C001", "L1", kWriteDownComponent, "Pharmanostra");
    addLot("G", "10", "10", "C001", "L1", kWriteDownComponent, "Quimifarma", "Sala 2");
    addLot("G", "10", "10", "C002", "L1", kSecond);
  }
  // SALDOCORRENTE/SALDOPREVISTO of the five lots, in the order above.
  QStringList allBalances() const {
    QStringList all;
    for (const QStringList& row :
         QueryRows(params, "select SALDOCORRENTE, SALDOPREVISTO from ESTLOTE order by DESCRICAO, LOTE, "
                           "FORNECEDOR desc, LABORATORIO"))
      all << row[0] + "/" + row[1];
    return all;
  }
};

// The balances text of the five lots with one of them lowered.
QStringList Lowered(int index, const QString& balance) {
  QStringList all(5, "10/10");
  all[index] = balance;
  return all;
}

int Count(const ConnectParams& params, const std::string& sql) { return QueryRows(params, sql)[0][0].toInt(); }

}  // namespace

class StockCorrectionsTest : public QObject {
  Q_OBJECT

 private slots:
  void correction_data();
  void correction();
  void deleteGivesBack();
  void deleteOfALossWhoseLotWasMissing();
  void exitCleanUpGivesBack();
  void newestLossDeletedAndTypedAgain();
  void massOnAVolumeLot_data();
  void massOnAVolumeLot();
  void densityRegisteredLater();
  void lotWithNothingLeft_data();
  void lotWithNothingLeft();
};

void StockCorrectionsTest::correction_data() {
  QTest::addColumn<QString>("field");
  QTest::addColumn<QString>("value");
  QTest::addColumn<QStringList>("balances");  // the five lots, ordered as FiveLots says
  QTest::addColumn<QStringList>("movement");  // the loss's one movement: lot, quantity, unit, date

  // Order of allBalances(): Acido L1 Quimifarma Almox, Acido L1 Quimifarma Sala 2, Acido L1
  // Pharmanostra, Acido L2, Cafeina L1.
  QTest::newRow("nothing changed") << "JUSTIFICATIVA" << "conferida" << Lowered(0, "8/8")
                                   << QStringList{"L1", "2", "g", "2024-03-05"};
  QTest::newRow("lot") << "LOTE" << "L2" << Lowered(3, "8/8") << QStringList{"L2", "2", "g", "2024-03-05"};
  QTest::newRow("supplier") << "FORNECEDOR" << "Pharmanostra" << Lowered(2, "8/8")
                            << QStringList{"L1", "2", "g", "2024-03-05"};
  QTest::newRow("location") << "LABORATORIO" << "Sala 2" << Lowered(1, "8/8")
                            << QStringList{"L1", "2", "g", "2024-03-05"};
  QTest::newRow("quantity") << "QUANTIDADE" << "3" << Lowered(0, "7/7") << QStringList{"L1", "3", "g", "2024-03-05"};
  QTest::newRow("unit") << "UNIDADE" << "mg" << Lowered(0, "9.998/9.998") << QStringList{"L1", "2", "mg", "2024-03-05"};
  QTest::newRow("component") << "COMPONENTE" << kSecond << Lowered(4, "8/8")
                             << QStringList{"L1", "2", "g", "2024-03-05"};
  QTest::newRow("date") << "DATA" << "06/03/24" << Lowered(0, "8/8") << QStringList{"L1", "2", "g", "2024-03-06"};
}

void StockCorrectionsTest::correction() {
  QFETCH(QString, field);
  QFETCH(QString, value);
  QFETCH(QStringList, balances);
  QFETCH(QStringList, movement);

  FiveLots suite;
  Station a("01");
  Station::LossText loss;
  loss.quantity = "2";
  a.postLoss(loss);
  QCOMPARE(suite.allBalances(), Lowered(0, "8/8"));

  a.dm.losses.list().edit();
  a.dm.losses.list().fieldByName(field.toStdString()).setText(value.toStdString());
  if (field == "COMPONENTE") a.dm.losses.list().fieldByName("DCB").setText("DCB002");
  a.dm.losses.list().post();
  QCOMPARE(a.dm.losses.list().changeCount(), 0);

  QCOMPARE(suite.allBalances(), balances);
  const auto movements =
      QueryRows(suite.params, "select LOTE, QUANTIDADE, UNIDADE, cast(DATA as varchar(10)), USADOESTCOR from MOVEST "
                              "where ESTACAO = '01' and CODPERDA = '1'");
  QCOMPARE(movements.size(), std::size_t(1));
  QCOMPARE(movements[0], movement + QStringList{"1"});
  QCOMPARE(Count(suite.params, "select count(*) from MOVEST"), 1);

  // Posted again as it stands: nothing more moves.
  a.dm.losses.list().edit();
  a.dm.losses.list().post();
  QCOMPARE(suite.allBalances(), balances);
  QCOMPARE(Count(suite.params, "select count(*) from MOVEST"), 1);
}

void StockCorrectionsTest::deleteGivesBack() {
  FiveLots suite;
  Station a("01");
  Station::LossText loss;
  loss.quantity = "2";
  a.postLoss(loss);
  loss.quantity = "4";
  loss.lot = "L2";
  a.postLoss(loss);
  QCOMPARE(Count(suite.params, "select count(*) from MOVEST"), 2);
  QVERIFY(a.dm.losses.list().locate("CODIGO", {Value::MakeInt(1)}));
  a.dm.losses.list().deleteRecord();
  QCOMPARE(suite.allBalances(), Lowered(3, "6/6"));
  QCOMPARE(suite.movementSummary(), std::vector<QStringList>({{"L2", "4", "g"}}));
  QCOMPARE(Count(suite.params, "select count(*) from PERDAS"), 1);
}

void StockCorrectionsTest::deleteOfALossWhoseLotWasMissing() {
  FiveLots suite;
  Station a("01");
  Station::LossText loss;
  loss.lot = "SEM-LOTE";
  a.postLoss(loss);
  QCOMPARE(suite.messages.shown.size(), std::size_t(1));  // the missing-lot message
  QCOMPARE(Count(suite.params, "select count(*) from MOVEST"), 1);
  a.dm.losses.list().deleteRecord();
  QCOMPARE(Count(suite.params, "select count(*) from MOVEST"), 0);
  QCOMPARE(suite.allBalances(), QStringList(5, "10/10"));
}

void StockCorrectionsTest::exitCleanUpGivesBack() {
  // A written-down loss that lost its lot outside this program, and an incomplete loss
  // without a movement: both go at exit, and the first gives back what it took.
  FiveLots suite;
  {
    Station a("01");
    Station::LossText loss;
    loss.quantity = "2";
    a.postLoss(loss);
    loss.quantity = "3";
    loss.lot = "L2";
    a.postLoss(loss);
    a.dm.losses.list().insert();
    a.dm.losses.list().fieldByName("COMPONENTE").setText(kWriteDownComponent);
    a.dm.losses.list().post();
    ExecSql(suite.params, "update PERDAS set LOTE = null where CODIGO = 1");
    QCOMPARE(FormCloseSteps(a.dm), std::string());
  }
  QCOMPARE(suite.allBalances(), Lowered(3, "7/7"));
  QCOMPARE(suite.movementSummary(), std::vector<QStringList>({{"L2", "3", "g"}}));
  QCOMPARE(QueryRows(suite.params, "select CODIGO from PERDAS"), std::vector<QStringList>({{"2"}}));
}

void StockCorrectionsTest::newestLossDeletedAndTypedAgain() {
  // The number of a deleted newest loss is given again; the new loss is written down with
  // its own quantity.
  FiveLots suite;
  Station a("01");
  Station::LossText loss;
  loss.quantity = "2";
  a.postLoss(loss);
  a.dm.losses.list().deleteRecord();
  QCOMPARE(suite.allBalances(), QStringList(5, "10/10"));
  loss.quantity = "3";
  a.postLoss(loss);
  QCOMPARE(a.dm.losses.list().fieldByName("CODIGO").asInteger(), int64_t(1));
  QCOMPARE(suite.allBalances(), Lowered(0, "7/7"));
  QCOMPARE(suite.movementSummary(), std::vector<QStringList>({{"L1", "3", "g"}}));
}

void StockCorrectionsTest::massOnAVolumeLot_data() {
  QTest::addColumn<QString>("lotUnit");
  QTest::addColumn<QString>("quantity");
  QTest::addColumn<QString>("unit");
  QTest::addColumn<QString>("balance");

  // Density 0,8 g/ml.
  QTest::newRow("8 g on ml") << "ml" << "8" << "g" << "90";
  QTest::newRow("0,4 kg on L") << "L" << "0,4" << "kg" << "99.5";
  QTest::newRow("500 mg on ml") << "ML" << "500" << "mg" << "99.375";
  QTest::newRow("10 ml on g") << "G" << "10" << "ml" << "92";
}

void StockCorrectionsTest::massOnAVolumeLot() {
  QFETCH(QString, lotUnit);
  QFETCH(QString, quantity);
  QFETCH(QString, unit);
  QFETCH(QString, balance);

  WriteDownSuite suite;
  suite.addComponent("C009", "Alcool Etilico", "DCB009", "ml", "0.8");
  suite.addLot(lotUnit.toStdString(), "100", "100", "C009", "L1", "Alcool Etilico");
  Station a("01");
  Station::LossText loss;
  loss.component = "Alcool Etilico";
  loss.dcb = "DCB009";
  loss.quantity = quantity.toStdString();
  loss.unit = unit.toStdString();
  a.postLoss(loss);
  QCOMPARE(suite.shown(), Utf8List({kWriteDownDone}));
  QCOMPARE(suite.balances(), QStringList({balance, balance}));
  // Deleted, it gives back exactly what it took.
  a.dm.losses.list().deleteRecord();
  QCOMPARE(suite.balances(), QStringList({"100", "100"}));
}

void StockCorrectionsTest::densityRegisteredLater() {
  // Grams on a lot in ml of a component without density: nothing is lowered, the loss is
  // kept and the user told why; once the density is registered, posting it again writes it
  // down.
  WriteDownSuite suite;
  suite.addComponent("C010", "Glicerina", "DCB010", "ml");
  suite.addLot("ml", "100", "100", "C010", "L1", "Glicerina");
  Station a("01");
  Station::LossText loss;
  loss.component = "Glicerina";
  loss.dcb = "DCB010";
  loss.quantity = "8";
  a.postLoss(loss);
  QCOMPARE(suite.shown(), Utf8List({NoDensityMessage("g", "ml")}));
  QCOMPARE(suite.balances(), QStringList({"100", "100"}));
  QCOMPARE(suite.movements().size(), std::size_t(0));
  QCOMPARE(suite.lossQuantity(), QString("8"));

  ExecSql(suite.params, "update COMPONEN set DENSIDADE = 1.25 where CODIGO = 'C010'");
  a.dm.losses.list().edit();
  a.dm.losses.list().post();
  QCOMPARE(suite.balances(), QStringList({"93.6", "93.6"}));
  QCOMPARE(suite.movements().size(), std::size_t(1));
}

void StockCorrectionsTest::lotWithNothingLeft_data() {
  QTest::addColumn<QString>("balance");
  QTest::newRow("0") << "0";
  QTest::newRow("-2") << "-2";
}

void StockCorrectionsTest::lotWithNothingLeft() {
  // Nothing is taken from a lot with nothing left: the balances stay (a negative expected
  // balance is not raised to 0), the loss keeps its quantity, the user is told.
  QFETCH(QString, balance);
  WriteDownSuite suite;
  suite.addLot("G", balance.toStdString(), balance.toStdString());
  Station a("01");
  a.postLoss({});
  QCOMPARE(suite.shown(), Utf8List({kLotHasNothingLeft}));
  QCOMPARE(suite.balances(), QStringList({balance, balance}));
  QCOMPARE(suite.lossQuantity(), QString("1"));
  QCOMPARE(suite.movements().size(), std::size_t(0));
}

QTEST_GUILESS_MAIN(StockCorrectionsTest)
#include "test_stock_corrections.moc"
