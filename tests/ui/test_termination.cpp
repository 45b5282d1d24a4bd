// The real program ended by a termination request (the session logging out, kill, Ctrl+C)
// while the login panel is up: it closes as its window does and leaves the process. With
// the in-use marker and Pormundel.exe both in the suite it used to spin for ever in the
// database engine at the detach.
#include <QDir>
#include <QFile>
#include <QProcess>

#include <csignal>

#include "platform/suite_paths.h"
#include "shell_fixture.h"

namespace {

// The program's database file is open: the connection is made and the window follows.
bool DatabaseOpen(qint64 pid, const QString& database) {
  const QString fdFolder = QString("/proc/%1/fd").arg(pid);
  for (const QString& fd : QDir(fdFolder).entryList(QDir::Files | QDir::System))
    if (QFile::symLinkTarget(fdFolder + "/" + fd) == database) return true;
  return false;
}

}  // namespace

class TerminationTest : public QObject {
  Q_OBJECT

 private slots:
  void requestClosesAndEnds_data();
  void requestClosesAndEnds();
};

void TerminationTest::requestClosesAndEnds_data() {
  QTest::addColumn<int>("signalNumber");
  QTest::newRow("SIGTERM") << SIGTERM;
  QTest::newRow("SIGINT") << SIGINT;
}

void TerminationTest::requestClosesAndEnds() {
  QFETCH(int, signalNumber);
  ShellFixture shell;
  shell.Exec("insert into PERDAS (ESTACAO, CODIGO, LOTE, FORNECEDOR, COMPONENTE) values ('01', 1, 'L1', 'F1', 'C1')");
  shell.Exec("insert into PERDAS (ESTACAO, CODIGO, LOTE, FORNECEDOR, COMPONENTE) values ('01', 2, null, 'F1', 'C1')");
  shell.suite.write("Em_Uso.txt", "S");
  shell.WriteTool();

  QProcess program;
  program.setProgram(QString(KES_BINARY_DIR) + "/kestroda-perdas");
  program.setProcessChannelMode(QProcess::ForwardedChannels);
  program.start();
  QVERIFY(program.waitForStarted());
  const QString database = QFileInfo(QString::fromStdString(shell.suite.file("dados/kestroda.bd"))).canonicalFilePath();
  QVERIFY(QTest::qWaitFor([&] { return DatabaseOpen(program.processId(), database); }, 20000));
  QTest::qWait(500);  // the window shows
  QCOMPARE(program.state(), QProcess::Running);

  kill(static_cast<pid_t>(program.processId()), signalNumber);
  if (!program.waitForFinished(20000)) {
    program.kill();
    program.waitForFinished();
    QFAIL("the program did not end within 20 s of the termination request");
  }
  QCOMPARE(program.exitStatus(), QProcess::NormalExit);
  QCOMPARE(program.exitCode(), 0);
  // The window's close steps ran: marker gone, incomplete loss deleted, the tool started.
  QVERIFY(!FileExists(shell.suite.file("Em_Uso.txt")));
  QCOMPARE(shell.Rows("select CODIGO from PERDAS order by CODIGO"), std::vector<QStringList>{{"1"}});
  QTRY_COMPARE(QString::fromStdString(FileExists(shell.suite.file("pormundel-arg.txt"))
                                          ? shell.suite.read("pormundel-arg.txt")
                                          : std::string()),
               QString("PERDAS\n"));
}

QTEST_MAIN(TerminationTest)
#include "test_termination.moc"
