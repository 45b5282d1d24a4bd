/*
 * Tests the error handler. Each error shows its message once through the installed sink and
 * appends one line to kestroda-erros.log in the KESTRODA_HOME folder. A line holds a stamp, the
 * error's class name and the message, and ends in CR LF. Messages come from the exception's text,
 * and from a fixed text for exceptions of unknown type.
 */
#include <QtTest>

#include <QRegularExpression>
#include <stdexcept>

#include "support/fixtures.h"
#include "platform/error_handler.h"
#include "platform/messages.h"

namespace {

// Reports its own class name through NamedError. An exception without that base is logged as
// "Exception".
class DatabaseError : public std::runtime_error, public NamedError {
 public:
  using std::runtime_error::runtime_error;
  std::string className() const override { return "EFirebirdError"; }
};

QByteArray ReadLog(const QString& home) {
  QFile f(home + "/kestroda-erros.log");
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

class TestErrorHandler : public QObject {
  Q_OBJECT
  TempSuite suite_;  // the suite folder (KESTRODA_HOME) while the test runs
  // It is declared after suite_, so it is built once the temporary folder exists.
  const QString home_ = QString::fromStdString(suite_.path());

 private slots:
  // Runs before each test, so every test starts with no log and counts only its own lines.
  void init() {
    qputenv("KESTRODA_HOME", home_.toUtf8());
    QFile::remove(home_ + "/kestroda-erros.log");
  }

  void className() {
    QCOMPARE(ErrorClassName(DatabaseError("x")), std::string("EFirebirdError"));
    QCOMPARE(ErrorClassName(std::runtime_error("x")), std::string("Exception"));
    QCOMPARE(ErrorClassName(std::bad_alloc()), std::string("Exception"));
  }

  void showsAndAppendsOneLinePerError() {
    ScopedRecorder recorder;
    const std::string text = "lock conflict on no wait transaction\r\ndeadlock\nupdate conflicts";
    HandleError(DatabaseError(text));
    HandleError(std::runtime_error("Erro \xE9 CP1252"));
    QCOMPARE(recorder.shown, (std::vector<std::string>{text, "Erro \xE9 CP1252"}));

    const QList<QByteArray> lines = ReadLog(home_).split('\n');
    // Two lines plus the empty piece after the final line feed.
    QCOMPARE(lines.size(), 3);
    QVERIFY(lines[2].isEmpty());
    // dd/mm/yy hh:mm:ss is 17 characters and the tab makes 18, which is why the rest of each line
    // is read from mid(18).
    const QRegularExpression stamp(R"(^\d\d/\d\d/\d\d \d\d:\d\d:\d\d\t)");
    for (int i = 0; i < 2; ++i) {
      QVERIFY2(stamp.match(QString::fromLatin1(lines[i])).hasMatch(), lines[i].constData());
      QVERIFY(lines[i].endsWith('\r'));
    }
    QCOMPARE(lines[0].mid(18),
             QByteArray("EFirebirdError\tlock conflict on no wait transaction  deadlock update conflicts\r"));
    QCOMPARE(lines[1].mid(18), QByteArray("Exception\tErro \xE9 CP1252\r"));
  }

  void currentException() {
    ScopedRecorder recorder;
    try {
      throw DatabaseError("violation of PRIMARY or UNIQUE KEY constraint");
    } catch (...) {
      HandleCurrentException();
    }
    try {
      // An exception of unknown type is shown and logged as "Erro inesperado." with class name
      // Exception.
      throw 42;
    } catch (...) {
      HandleCurrentException();
    }
    QCOMPARE(recorder.shown, (std::vector<std::string>{
                                 "violation of PRIMARY or UNIQUE KEY constraint", "Erro inesperado."}));
    const QList<QByteArray> lines = ReadLog(home_).split('\n');
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines[0].mid(18), QByteArray("EFirebirdError\tviolation of PRIMARY or UNIQUE KEY constraint\r"));
    QCOMPARE(lines[1].mid(18), QByteArray("Exception\tErro inesperado.\r"));
  }

  // Without a writable suite folder the message is still shown.
  void logFailureIsIgnored() {
    // The log folder does not exist, so writing the log fails, and the handler must go on to show
    // the message anyway.
    qputenv("KESTRODA_HOME", (home_ + "/no/such/folder").toUtf8());
    ScopedRecorder recorder;
    HandleError(std::runtime_error("sem log"));
    QCOMPARE(recorder.shown, (std::vector<std::string>{"sem log"}));
  }
};

QTEST_GUILESS_MAIN(TestErrorHandler)
#include "test_error_handler.moc"
