// A post, a correction and a deletion of a loss are all or nothing: a child process (the
// program's core, no screen) does one of them and is killed with SIGKILL before each
// statement of its unit of work in turn; after each kill this process, a fresh one, reads
// the database and finds either the state before or the whole change, never a part; and
// doing the change again then leaves it made exactly once.
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QtTest>

#include <csignal>

#include "support/write_down_station.h"

namespace {

// The child: `mode` is post, correct or delete; it kills itself before statement `killAt`
// of its unit (-1: never).
int RunChild(const std::string& mode, int killAt) {
  RecordingSink messages;
  SetMessageSink(&messages);
  int status = 0;
  {
    Station station("01");
    station.rules.posting().setStatementHook([killAt](int number, const std::string&) {
      if (number == killAt) std::raise(SIGKILL);
    });
    CachedDataSet& losses = station.dm.losses.list();
    const bool stored = losses.locate("CODIGO", {Value::MakeInt(1)});
    Station::LossText loss;
    loss.quantity = "2";
    if (mode == "post") {
      if (stored) station.correct(loss);
      else station.postLoss(loss);
    } else if (mode == "correct") {
      loss.lot = "L2";
      loss.quantity = "3";
      station.correct(loss);
    } else if (mode == "delete") {
      if (stored) losses.deleteRecord();
    } else {
      status = 2;
    }
    if (losses.state() != DataSetState::Browse) status = 3;  // the change was not stored
  }
  SetMessageSink(nullptr);
  return status;
}

// Losses, movements and both lots, as one text.
QString State(const ConnectParams& params) {
  QStringList parts;
  for (const QStringList& row : QueryRows(params, "select CODIGO, LOTE, QUANTIDADE from PERDAS order by CODIGO"))
    parts << "loss " + row.join(' ');
  for (const QStringList& row :
       QueryRows(params, "select CODPERDA, LOTE, QUANTIDADE, USADOESTPREV, USADOESTCOR from MOVEST order by CODMOVEST"))
    parts << "movement " + row.join(' ');
  for (const QStringList& row : QueryRows(params, "select LOTE, SALDOCORRENTE, SALDOPREVISTO from ESTLOTE order by LOTE"))
    parts << "lot " + row.join(' ');
  return parts.join("; ");
}

const QString kNothing = "lot L1 10 10; lot L2 10 10";
const QString kPosted = "loss 1 L1 2; movement 1 L1 2 1 1; lot L1 8 8; lot L2 10 10";
const QString kCorrected = "loss 1 L2 3; movement 1 L2 3 1 1; lot L1 10 10; lot L2 7 7";

}  // namespace

class KillPointsTest : public QObject {
  Q_OBJECT

 private slots:
  void allOrNothing_data();
  void allOrNothing();
};

void KillPointsTest::allOrNothing_data() {
  QTest::addColumn<QString>("mode");
  QTest::addColumn<QString>("before");
  QTest::addColumn<QString>("after");
  QTest::newRow("post of a new loss") << "post" << kNothing << kPosted;
  QTest::newRow("correction of lot and quantity") << "correct" << kPosted << kCorrected;
  QTest::newRow("deletion") << "delete" << kPosted << kNothing;
}

void KillPointsTest::allOrNothing() {
  QFETCH(QString, mode);
  QFETCH(QString, before);
  QFETCH(QString, after);

  WriteDownSuite suite;
  suite.addLot("G", "10", "10");
  suite.addLot("G", "10", "10", "C001", "L2");
  auto child = [&](const QString& childMode, int killAt) {
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(QCoreApplication::applicationFilePath(), {"--child", childMode, QString::number(killAt)});
    if (!process.waitForFinished(120000)) qFatal("the child did not end");
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  };
  if (before != kNothing) QCOMPARE(child("post", -1), 0);
  QCOMPARE(State(suite.params), before);
  const QString database = QString::fromStdString(suite.folder.file("dados/kestroda.bd"));
  const QString saved = database + ".before";
  QVERIFY(QFile::copy(database, saved));

  int kills = 0;
  for (int killAt = 0;; ++killAt) {
    QFile::remove(database);
    QVERIFY(QFile::copy(saved, database));
    const int status = child(mode, killAt);
    const QString found = State(suite.params);
    if (status == 0) {  // the unit has fewer statements: it ran to the end
      QCOMPARE(found, after);
      break;
    }
    QCOMPARE(status, -1);
    ++kills;
    QVERIFY2(found == before || found == after, qPrintable(QString("killed before statement %1: %2").arg(killAt).arg(found)));
    // Done again after the crash: made exactly once.
    QCOMPARE(child(mode, -1), 0);
    QCOMPARE(State(suite.params), after);
  }
  QVERIFY2(kills >= 3, qPrintable(QString::number(kills)));
  qInfo("%s: killed at %d statement boundaries", qPrintable(mode), kills);
}

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  const qsizetype at = args.indexOf("--child");
  if (at > 0 && at + 2 < args.size()) return RunChild(args[at + 1].toStdString(), args[at + 2].toInt());
  KillPointsTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "test_kill_points.moc"
