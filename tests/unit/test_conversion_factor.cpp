// The factor between a lot's unit and a loss's unit, as a table of every pair of the
// known units both ways, plus case, empty and unknown units.
#include <QtTest>

#include "stock/conversion_factor.h"

class ConversionFactorTest : public QObject {
  Q_OBJECT

 private slots:
  void table_data();
  void table();
};

void ConversionFactorTest::table_data() {
  QTest::addColumn<QString>("lotUnit");
  QTest::addColumn<QString>("lossUnit");
  QTest::addColumn<double>("factor");

  // Every ordered pair of the known units: neighbours give 0.001 (loss in the smaller
  // unit) or 1000 (loss in the larger one); all other pairs, the same unit included, 1.
  const char* const units[] = {"KG", "G", "MG", "MCG", "L", "ML", "MCL", "UN", "MIL"};
  const QList<QPair<QString, QString>> thousandth = {
      {"KG", "G"}, {"G", "MG"}, {"MG", "MCG"}, {"MIL", "UN"}, {"ML", "MCL"}, {"L", "ML"}};
  for (const char* lot : units) {
    for (const char* loss : units) {
      double factor = 1;
      if (thousandth.contains({lot, loss})) factor = 0.001;
      if (thousandth.contains({loss, lot})) factor = 1000;
      QTest::newRow(qPrintable(QString("%1 <- %2").arg(lot, loss))) << lot << loss << factor;
    }
  }

  QTest::newRow("lower case loss unit") << "KG" << "g" << 0.001;
  QTest::newRow("lower case lot unit") << "g" << "KG" << 1000.0;
  QTest::newRow("mixed case both") << "mL" << "Mcl" << 0.001;
  QTest::newRow("two steps apart, lower case") << "kg" << "MG" << 1.0;
  QTest::newRow("mass against volume") << "ML" << "G" << 1.0;
  QTest::newRow("empty lot unit") << "" << "G" << 1.0;
  QTest::newRow("empty loss unit") << "KG" << "" << 1.0;
  QTest::newRow("both empty") << "" << "" << 1.0;
  QTest::newRow("unknown lot unit") << "CX" << "G" << 1.0;
  QTest::newRow("unknown loss unit") << "KG" << "LB" << 1.0;
  QTest::newRow("trailing blank is another unit") << "KG " << "G" << 1.0;
}

void ConversionFactorTest::table() {
  QFETCH(QString, lotUnit);
  QFETCH(QString, lossUnit);
  QFETCH(double, factor);
  const std::string lot = lotUnit.toLatin1().toStdString();
  const std::string loss = lossUnit.toLatin1().toStdString();
  // Exactly the double nearest to 0.001, exactly 1000, exactly 1.
  const double got = ConversionFactor(lot, loss);
  QVERIFY2(got == factor, qPrintable(QString::number(got, 'g', 17)));
}

QTEST_APPLESS_MAIN(ConversionFactorTest)
#include "test_conversion_factor.moc"
