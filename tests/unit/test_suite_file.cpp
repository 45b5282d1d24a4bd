// The files the program writes in the suite folder (the error log, the write-down trace,
// Tutorial.ini): private to the folder's group when created, never written through a link
// or into something other than a file that someone put in their place.
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <stdexcept>

#include "app/manual_placement.h"
#include "platform/error_handler.h"
#include "platform/suite_file.h"
#include "stock/write_down_trace.h"
#include "support/fixtures.h"

namespace {

// What the program does with each file. True when it wrote it.
bool WriteAsTheProgramDoes(const QString& name) {
  if (name == "kestroda-erros.log") {
    HandleError(std::runtime_error("falha"));
    return true;
  }
  if (name == "BaixandoPerda.txt") {
    try {
      WriteDownTrace(SuiteFolder::FromEnvironment()).Start({"linha"});
      return true;
    } catch (const std::runtime_error&) {
      return false;
    }
  }
  return SaveManualPlacement(SuiteFolder::FromEnvironment(), {});
}

struct Umask {
  explicit Umask(mode_t mask) : before(umask(mask)) {}
  ~Umask() { umask(before); }
  mode_t before;
};

}  // namespace

class SuiteFileTest : public QObject {
  Q_OBJECT

 private slots:
  void createdPrivateToTheFoldersGroup_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("shared");  // the folder is group-writable, of another group
    QTest::addColumn<int>("mode");
    for (const char* name : {"kestroda-erros.log", "BaixandoPerda.txt", "Tutorial.ini"}) {
      QTest::addRow("%s, own folder", name) << name << false << 0640;
      QTest::addRow("%s, the staff's folder", name) << name << true << 0660;
    }
  }
  void createdPrivateToTheFoldersGroup() {
    QFETCH(QString, name);
    QFETCH(bool, shared);
    QFETCH(int, mode);
    TempSuite suite;
    ScopedRecorder messages;
    const Umask everyone(0);  // the modes are the program's, whatever the user's umask
    gid_t group = getegid();
    if (shared) {
      if (geteuid() != 0) QSKIP("giving the folder another group needs root");
      group = 65534;
      QCOMPARE(chown(suite.path().c_str(), static_cast<uid_t>(-1), group), 0);
      QCOMPARE(chmod(suite.path().c_str(), 0770), 0);
    }
    QVERIFY(WriteAsTheProgramDoes(name));
    struct stat info {};
    QCOMPARE(stat(suite.file(name.toStdString()).c_str(), &info), 0);
    QCOMPARE(int(info.st_mode & 07777), mode);
    QCOMPARE(info.st_gid, group);
  }

  void aPlantedLinkIsNotFollowed_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("dangling");  // the link points to a file not there yet
    for (const char* name : {"kestroda-erros.log", "BaixandoPerda.txt", "Tutorial.ini"}) {
      QTest::addRow("%s to a file", name) << name << false;
      QTest::addRow("%s to nowhere", name) << name << true;
    }
  }
  void aPlantedLinkIsNotFollowed() {
    QFETCH(QString, name);
    QFETCH(bool, dangling);
    TempSuite suite;
    ScopedRecorder messages;
    const std::string target = suite.file("alvo.txt");
    if (!dangling) suite.write("alvo.txt", "intocado");
    std::filesystem::create_symlink(target, suite.file(name.toStdString()));
    QVERIFY(!WriteAsTheProgramDoes(name) || name == "kestroda-erros.log");
    if (dangling)
      QVERIFY(!std::filesystem::exists(target));
    else
      QCOMPARE(suite.read("alvo.txt"), std::string("intocado"));
    QVERIFY(std::filesystem::is_symlink(suite.file(name.toStdString())));
    // The error log gives way silently: the user still reads the error itself.
    if (name == "kestroda-erros.log") QCOMPARE(messages.shown, std::vector<std::string>{"falha"});
  }

  // A FIFO in a file's place would hold the program at the open; a folder cannot be read.
  void onlyRegularFilesAreOpened_data() {
    QTest::addColumn<int>("use");
    QTest::newRow("read") << int(SuiteFileUse::Read);
    QTest::newRow("rewrite") << int(SuiteFileUse::Rewrite);
    QTest::newRow("append") << int(SuiteFileUse::Append);
  }
  void onlyRegularFilesAreOpened() {
    QFETCH(int, use);
    TempSuite suite;
    QCOMPARE(mkfifo(suite.file("fila").c_str(), 0666), 0);
    std::filesystem::create_directory(suite.file("pasta"));
    for (const char* name : {"fila", "pasta"}) {
      errno = 0;
      QVERIFY(OpenSuiteFile(suite.file(name), static_cast<SuiteFileUse>(use)) == nullptr);
      QVERIFY(errno != 0);
    }
  }
};

QTEST_GUILESS_MAIN(SuiteFileTest)
#include "test_suite_file.moc"
