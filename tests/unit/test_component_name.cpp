/*
 * Checks NormalizeComponentName on CP1252 text. Each row is typed in UTF-8, converted to CP1252,
 * normalized, and read back as UTF-8. The rows show the rule: an ASCII first letter is raised and
 * other ASCII letters are lowered, while accented letters keep their case. After "vitamina" and
 * one more character, the next letter is raised, as in "vitaminaxc" becoming "VitaminaxC".
 */
#include <QtTest>

#include "data/component_name.h"
#include "platform/text.h"

class TestComponentName : public QObject {
  Q_OBJECT
 private slots:
  void normalize_data() {
    QTest::addColumn<QString>("typed");  // UTF-8 here, CP1252 in the core
    QTest::addColumn<QString>("expected");
    QTest::newRow("vitamin upper") << "VITAMINA C" << "Vitamina C";
    QTest::newRow("vitamin lower") << "vitamina c" << "Vitamina C";
    QTest::newRow("vitamin as stored") << "Vitamina C" << "Vitamina C";
    QTest::newRow("vitamin with digits") << "vitamina b12" << "Vitamina B12";
    QTest::newRow("accented capitals stay") << QString::fromUtf8("DIPIRONA SÓDICA") << QString::fromUtf8("Dipirona sÓdica");
    QTest::newRow("accented first letter stays") << QString::fromUtf8("ácido bórico") << QString::fromUtf8("ácido bórico");
    QTest::newRow("synonym") << "aas" << "Aas";
    QTest::newRow("the word alone") << "VITAMINA" << "Vitamina";
    QTest::newRow("the word and a blank") << "vitamina " << "Vitamina ";
    QTest::newRow("vitamin without blank") << "vitaminaxc" << "VitaminaxC";
    QTest::newRow("one letter") << "x" << "X";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("blanks kept") << "    " << "    ";
    QTest::newRow("apostrophe") << QString::fromUtf8("ÓLEO D'ÁGUA") << QString::fromUtf8("Óleo d'Água");
  }
  void normalize() {
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    // In CP1252 each accented letter is one byte, so the size check below shows that normalizing
    // only changes case and never adds or drops a byte.
    const std::string in = Utf8ToCp1252(typed.toStdString());
    const std::string out = NormalizeComponentName(in);
    QCOMPARE(out.size(), in.size());
    QCOMPARE(QString::fromStdString(Cp1252ToUtf8(out)), expected);
  }
};

QTEST_APPLESS_MAIN(TestComponentName)
#include "test_component_name.moc"
