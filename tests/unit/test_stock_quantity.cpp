// Quantities of the stock path between units, exact to the eight decimals the columns keep:
// every pair of units of one kind, case, empty and unknown units, a count against a mass,
// mass and volume through a density, and the rounding of what needs more decimals.
#include <QtTest>

#include "stock/stock_quantity.h"

namespace {

// "0,5" -> hundred-millionths.
int64_t Amount(const QString& text) {
  const QStringList parts = QString(text).replace(',', '.').split('.');
  const bool negative = parts[0].startsWith('-');
  int64_t amount = parts[0].mid(negative ? 1 : 0).toLongLong() * 100000000;
  if (parts.size() > 1) amount += parts[1].leftJustified(8, '0').left(8).toLongLong();
  return negative ? -amount : amount;
}

}  // namespace

class StockQuantityTest : public QObject {
  Q_OBJECT

 private slots:
  void convert_data();
  void convert();
  void format();
};

void StockQuantityTest::convert_data() {
  QTest::addColumn<QString>("amount");
  QTest::addColumn<QString>("from");
  QTest::addColumn<QString>("to");
  QTest::addColumn<QString>("density");  // g/ml
  QTest::addColumn<QString>("expected");  // empty: cannot be converted

  const char* const mass[] = {"KG", "G", "MG", "MCG"};
  const char* const volume[] = {"L", "ML", "MCL"};
  const char* const count[] = {"MIL", "UN"};
  // 1 of each unit in every other unit of its kind: a thousand per step.
  auto kind = [](const char* const* units, int n) {
    for (int a = 0; a < n; ++a)
      for (int b = 0; b < n; ++b) {
        const int steps = b - a;  // units listed from the largest down
        QString expected = "1";
        if (steps > 0) expected = "1" + QString(3 * steps, '0');
        if (steps < 0) expected = "0," + QString(3 * -steps - 1, '0') + "1";
        if (3 * -steps > 8) expected = "0";  // below what eight decimals hold
        QTest::newRow(qPrintable(QString("1 %1 in %2").arg(units[a], units[b]))) << "1" << units[a] << units[b] << "0"
                                                                                   << expected;
      }
  };
  kind(mass, 4);
  kind(volume, 3);
  kind(count, 2);

  QTest::newRow("500 g in KG") << "500" << "g" << "KG" << "0" << "0,5";
  QTest::newRow("case does not count") << "2" << "kg" << "G" << "0" << "2000";
  QTest::newRow("blanks around a unit") << "2" << " kg" << "g " << "0" << "2000";
  QTest::newRow("empty lot unit") << "3" << "g" << "" << "0" << "3";
  QTest::newRow("unknown unit") << "3" << "CX" << "G" << "0" << "3";
  QTest::newRow("count against mass") << "3" << "UN" << "G" << "0" << "3";
  QTest::newRow("8 g in ml, density 0,8") << "8" << "g" << "ml" << "0,8" << "10";
  QTest::newRow("0,4 kg in L, density 0,8") << "0,4" << "kg" << "L" << "0,8" << "0,5";
  QTest::newRow("10 ml in g, density 0,8") << "10" << "ml" << "g" << "0,8" << "8";
  QTest::newRow("1 l in mg, density 1,25") << "1" << "L" << "MG" << "1,25" << "1250000";
  QTest::newRow("g in ml without density") << "8" << "g" << "ml" << "0" << "";
  QTest::newRow("ml in kg, negative density") << "8" << "ml" << "kg" << "-1" << "";
  QTest::newRow("a third: rounded at the 8th decimal") << "1" << "g" << "ml" << "3" << "0,33333333";
  QTest::newRow("two thirds: rounded up") << "2" << "g" << "ml" << "3" << "0,66666667";
  QTest::newRow("half a unit of the last place: away from zero") << "5" << "MCG" << "KG" << "0" << "0,00000001";
  QTest::newRow("negative, away from zero") << "-5" << "MCG" << "KG" << "0" << "-0,00000001";
}

void StockQuantityTest::convert() {
  QFETCH(QString, amount);
  QFETCH(QString, from);
  QFETCH(QString, to);
  QFETCH(QString, density);
  QFETCH(QString, expected);
  const std::optional<int64_t> got =
      ConvertStockAmount(Amount(amount), from.toStdString(), to.toStdString(), Amount(density));
  if (expected.isEmpty()) {
    QVERIFY(!got);
    QVERIFY(NeedsDensity(from.toStdString(), to.toStdString()));
    return;
  }
  QVERIFY(got);
  QCOMPARE(*got, Amount(expected));
}

void StockQuantityTest::format() {
  QCOMPARE(FormatStockAmount(Amount("2,5")), std::string("2,5"));
  QCOMPARE(FormatStockAmount(Amount("1250")), std::string("1250"));
  QCOMPARE(StockAmount(StockValue(Amount("0,00000001"))), Amount("0,00000001"));
  QCOMPARE(StockAmount(Value::MakeScaled(25, -1)), Amount("2,5"));
  QCOMPARE(StockAmount(Value::MakeNull()), int64_t(0));
}

QTEST_APPLESS_MAIN(StockQuantityTest)
#include "test_stock_quantity.moc"
