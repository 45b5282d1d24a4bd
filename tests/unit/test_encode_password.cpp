// EncodePassword: the encoding stored in USUARIOS for names and passwords.
#include <QRandomGenerator>
#include <QSet>
#include <QtTest>

#include <string>
#include "app/password_encoding.h"

namespace {

// The same encoding seen as byte arithmetic: rotate the whole bit string left by 3,
// then reverse the byte order, then write each byte as two letters A-P.
std::string RotateAndReverse(const std::string& text) {
  const std::size_t n = text.size();
  std::string letters;
  for (std::size_t k = 0; k < n; ++k) {
    const std::size_t i = n - 1 - k;
    const auto here = static_cast<unsigned char>(text[i]);
    const auto next = static_cast<unsigned char>(text[(i + 1) % n]);
    const unsigned byte = ((here << 3) | (next >> 5)) & 0xFF;
    letters += char('A' + (byte >> 4));
    letters += char('A' + (byte & 0x0F));
  }
  return letters;
}

}  // namespace

class TestEncodePassword : public QObject {
  Q_OBJECT

 private slots:
  void knownEncodings_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("encoded");
    QTest::newRow("abc") << QByteArray("abc") << QByteArray("BLBDAL");
    QTest::newRow("empty") << QByteArray("") << QByteArray("");
    QTest::newRow("one letter") << QByteArray("A") << QByteArray("AK");
    QTest::newRow("two letters") << QByteArray("ab") << QByteArray("BDAL");
    QTest::newRow("zero byte") << QByteArray("\x00", 1) << QByteArray("AA");
    QTest::newRow("all ones") << QByteArray("\xFF") << QByteArray("PP");
    QTest::newRow("accented capital") << QByteArray("\xC9") << QByteArray("EO");
  }
  void knownEncodings() {
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, encoded);
    QCOMPARE(QByteArray::fromStdString(EncodePassword(text.toStdString())), encoded);
  }

  void everySingleByteGivesTwoDistinctLetters() {
    QSet<QByteArray> seen;
    for (int value = 0; value < 256; ++value) {
      const std::string encoded = EncodePassword(std::string(1, char(value)));
      QCOMPARE(encoded.size(), std::size_t(2));
      for (char letter : encoded) QVERIFY2(letter >= 'A' && letter <= 'P', encoded.c_str());
      seen.insert(QByteArray::fromStdString(encoded));
    }
    QCOMPARE(seen.size(), 256);  // no two bytes share an encoding
  }

  // Names and passwords of any length, including past the 31 characters USUARIOS can
  // hold, are encoded the same way.
  void agreesWithRotateAndReverse() {
    QRandomGenerator random(20240611);
    for (int round = 0; round < 200; ++round) {
      std::string text(random.bounded(0, 48), '\0');
      for (char& c : text) c = char(random.bounded(256));
      const std::string encoded = EncodePassword(text);
      QCOMPARE(encoded.size(), 2 * text.size());
      QCOMPARE(encoded, RotateAndReverse(text));
    }
  }
};

QTEST_GUILESS_MAIN(TestEncodePassword)
#include "test_encode_password.moc"
