// The embedded engine's lock folder of the user's own: made when missing, used only when no
// one else can have made it or reach into it.
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/private_folder.h"
#include "support/fixtures.h"

// Each slot pair is a Qt data-driven test: the _data slot adds columns and rows, and the slot of
// the same name runs once per row, taking each value out with QFETCH.
class PrivateFolderTest : public QObject {
  Q_OBJECT

 private slots:
  // Each row plants one thing at the lock folder's path before MakePrivateFolder runs. The fault
  // column is compared byte for byte with the returned text, so an empty value means the folder
  // was accepted and any other value must match the message exactly.
  void onlyTheUsersOwnFolderIsUsed_data() {
    QTest::addColumn<QString>("planted");
    QTest::addColumn<QByteArray>("fault");  // empty: the folder may be used
    QTest::newRow("missing: made") << "nothing" << QByteArray();
    QTest::newRow("own folder, 0700") << "folder 700" << QByteArray();
    // The 755 and 770 rows expect the same message: any permission bit for the group or for others
    // refuses the folder, not only access for everyone.
    QTest::newRow("own folder open to others") << "folder 755" << QByteArray("outros usu\xE1rios t\xEAm acesso a ela (deve ter as permiss\xF5" "es 700)");
    QTest::newRow("own folder open to the group") << "folder 770" << QByteArray("outros usu\xE1rios t\xEAm acesso a ela (deve ter as permiss\xF5" "es 700)");
    // Both link rows expect one message whether or not the target exists, so the link itself is
    // refused before its target is looked at.
    QTest::newRow("a link to an own folder") << "link" << QByteArray("\xE9 um link simb\xF3lico");
    QTest::newRow("a link to nowhere") << "dangling link" << QByteArray("\xE9 um link simb\xF3lico");
    QTest::newRow("a file") << "file" << QByteArray("n\xE3o \xE9 uma pasta");
    QTest::newRow("another user's folder") << "other user" << QByteArray("pertence a outro usu\xE1rio");
  }
  void onlyTheUsersOwnFolderIsUsed() {
    QFETCH(QString, planted);
    QFETCH(QByteArray, fault);
    TempSuite suite;
    const std::string folder = suite.file("kestroda-firebird-lock");
    const std::string elsewhere = suite.file("elsewhere");
    // The mode is the text after "folder " (7 characters), read as octal: "folder 755" gives 0755.
    // mkdir's mode is masked by the umask, while chmod sets the mode exactly.
    if (planted.startsWith("folder")) {
      QCOMPARE(mkdir(folder.c_str(), 0700), 0);
      QCOMPARE(chmod(folder.c_str(), planted.mid(7).toUInt(nullptr, 8)), 0);
    } else if (planted == "link") {
      QCOMPARE(mkdir(elsewhere.c_str(), 0700), 0);
      std::filesystem::create_directory_symlink(elsewhere, folder);
    } else if (planted == "dangling link") {
      // The link's target is never made. If anything were created through the link, it would show
      // up at elsewhere, and the last check of this slot would fail.
      std::filesystem::create_directory_symlink(elsewhere, folder);
    } else if (planted == "file") {
      suite.write("kestroda-firebird-lock", "");
    } else if (planted == "other user") {
      // Giving a folder to another uid needs root, so without it the row is skipped rather than
      // failed.
      if (geteuid() != 0) QSKIP("a folder of another user is made as root");
      QCOMPARE(mkdir(folder.c_str(), 0700), 0);
      QCOMPARE(chown(folder.c_str(), 65534, 65534), 0);
    }
    QCOMPARE(QByteArray::fromStdString(MakePrivateFolder(folder)), fault);
    struct stat info {};
    // lstat, not stat, so a planted link is examined itself and not the folder it points to.
    QCOMPARE(lstat(folder.c_str(), &info), 0);
    // Only on success must the path be a real folder of mode exactly 0700 owned by the effective
    // user. On a fault, the lstat above only shows that something is still there.
    if (fault.isEmpty()) {
      QVERIFY(S_ISDIR(info.st_mode));
      QCOMPARE(int(info.st_mode & 07777), 0700);
      QCOMPARE(info.st_uid, geteuid());
    }
    QVERIFY(planted != "dangling link" || !std::filesystem::exists(elsewhere));  // nothing made through a link
  }

  void lockFolderOfTheUser_data() {
    QTest::addColumn<QByteArray>("runtime");
    QTest::addColumn<QString>("base");
    QTest::newRow("runtime folder") << QByteArray("/run/user/1000") << "/run/user/1000";
    // With no runtime folder given, the folder falls back under /tmp.
    QTest::newRow("none: /tmp") << QByteArray() << "/tmp";
  }
  void lockFolderOfTheUser() {
    QFETCH(QByteArray, runtime);
    QFETCH(QString, base);
    // The variable is restored right after the call, so later tests see it unchanged. wasSet tells
    // an unset variable apart from one set to empty.
    const bool wasSet = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
    const QByteArray before = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", runtime);
    const QString folder = QString::fromStdString(PrivateLockFolder());
    if (wasSet)
      qputenv("XDG_RUNTIME_DIR", before);
    else
      qunsetenv("XDG_RUNTIME_DIR");
    // The name ends in the effective uid: uid 1000 with the runtime folder /run/user/1000 gives
    // /run/user/1000/kestroda-firebird-1000.
    QCOMPARE(folder, base + "/kestroda-firebird-" + QString::number(geteuid()));
  }
};

QTEST_GUILESS_MAIN(PrivateFolderTest)
#include "test_private_folder.moc"
