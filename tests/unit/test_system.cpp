#include <QtTest>

#include <QTemporaryDir>
#include <cerrno>
#include <sys/wait.h>

#include "platform/system.h"

namespace {

// The started program runs on its own; the test looks for its output for a short while.
bool WaitForFile(const QString& path) {
  for (int i = 0; i < 500 && !QFile::exists(path); ++i) QThread::msleep(10);
  // The script writes then renames, so an existing file is complete.
  return QFile::exists(path);
}

QByteArray ReadFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteScript(const QString& path, QFileDevice::Permissions permissions) {
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write("#!/bin/sh\n"
          "out=\"$(dirname \"$0\")/out.txt\"\n"
          "printf '%s' \"$1\" > \"$out.tmp\" && mv \"$out.tmp\" \"$out\"\n");
  f.close();
  QVERIFY(f.setPermissions(permissions));
}

}  // namespace

class TestSystem : public QObject {
  Q_OBJECT
 private slots:
  void startDetached_data() {
    QTest::addColumn<bool>("executable");
    QTest::newRow("executable script") << true;
    QTest::newRow("script without execute permission") << false;
  }
  void startDetached() {
    QFETCH(bool, executable);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString script = dir.filePath("Pormundel.exe");
    QFileDevice::Permissions permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    if (executable) permissions |= QFileDevice::ExeOwner;
    WriteScript(script, permissions);

    QVERIFY(StartDetached(script.toStdString(), "PERDAS"));
    // Nothing is left for this process to wait for: no child, so no zombie.
    int status = 0;
    QCOMPARE(waitpid(-1, &status, WNOHANG), -1);
    QCOMPARE(errno, ECHILD);

    QVERIFY(WaitForFile(dir.filePath("out.txt")));
    QCOMPARE(ReadFile(dir.filePath("out.txt")), QByteArray("PERDAS"));
  }

  void startDetachedArgumentIsOneWord() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString script = dir.filePath("tool with space");
    WriteScript(script, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QVERIFY(StartDetached(script.toStdString(), "a b;$(x)"));
    QVERIFY(WaitForFile(dir.filePath("out.txt")));
    QCOMPARE(ReadFile(dir.filePath("out.txt")), QByteArray("a b;$(x)"));
  }

  void startDetachedFails() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(!StartDetached(dir.filePath("missing.exe").toStdString(), "PERDAS"));
    QVERIFY(!StartDetached("", "PERDAS"));
    // A file that is neither executable nor a script.
    QFile data(dir.filePath("data.exe"));
    QVERIFY(data.open(QIODevice::WriteOnly));
    data.write("MZ not a program here");
    data.close();
    QVERIFY(!StartDetached(data.fileName().toStdString(), "PERDAS"));
    // A folder.
    QVERIFY(!StartDetached(dir.path().toStdString(), "PERDAS"));
  }

  void logOnUserName() {
    const std::string name = LogOnUserName();
    QVERIFY(!name.empty());
    QVERIFY(name.size() < 50);
  }

  void beepGoesToTheHandler() {
    int beeps = 0;
    SetBeepHandler([&beeps] { ++beeps; });
    Beep();
    Beep();
    QCOMPARE(beeps, 2);
    SetBeepHandler(nullptr);
    Beep();  // back to the default, which only writes BEL
    QCOMPARE(beeps, 2);
  }
};

QTEST_GUILESS_MAIN(TestSystem)
#include "test_system.moc"
