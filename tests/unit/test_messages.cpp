/*
 * Tests the message sink. A ScopedRecorder replaces the sink while it lives, recording shown
 * messages and questions in order and giving a set answer. Once it is gone, the default sink
 * writes to standard error. CaptureStderr points descriptor 2 at a temporary file for the length
 * of one call, so that output can be compared.
 */
#include <QtTest>

#include <QTemporaryDir>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

#include "platform/messages.h"
#include "support/recording_sink.h"
#include "platform/text.h"

namespace {

// Runs `what` with standard error sent to a file and returns what was written there.
template <typename F>
QByteArray CaptureStderr(F what) {
  QTemporaryDir dir;
  const QByteArray path = dir.filePath("stderr.txt").toLocal8Bit();
  // Flushes before redirecting, so text still buffered from earlier is not caught in the file.
  std::fflush(stderr);
  const int saved = dup(STDERR_FILENO);
  const int file = open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // After dup2 the descriptor is also open as standard error, so the original can be closed at
  // once.
  dup2(file, STDERR_FILENO);
  close(file);
  what();
  std::fflush(stderr);
  // Flushes again and restores the saved descriptor, so later test output goes back to the real
  // standard error.
  dup2(saved, STDERR_FILENO);
  close(saved);
  QFile f(QString::fromLocal8Bit(path));
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

class TestMessages : public QObject {
  Q_OBJECT
 private slots:
  void recorderKeepsTheOrder() {
    ScopedRecorder recorder;
    recorder.answer = false;
    ShowMessage("um");
    QCOMPARE(Messages().Confirm("Delete record?"), false);
    ShowMessage("dois");
    QCOMPARE(recorder.shown, (std::vector<std::string>{"um", "dois"}));
    QCOMPARE(recorder.asked, (std::vector<std::string>{"Delete record?"}));
  }

  void defaultWritesUtf8ToStderr() {
    {
      ScopedRecorder recorder;
      // While the recorder exists, Messages() returns it.
      QCOMPARE(&Messages(), static_cast<MessageSink*>(&recorder));
    }
    bool answer = false;
    const QByteArray written = CaptureStderr([&answer] {
      ShowMessage(Utf8ToCp1252("Não foi possível"));
      answer = Messages().Confirm("Apagar?");
    });
    // The default sink turns the CP1252 text back into UTF-8 and writes one line per message or
    // question. Its Confirm answers yes.
    QCOMPARE(written, QByteArray("Não foi possível\nApagar?\n"));
    QVERIFY(answer);
  }
};

QTEST_GUILESS_MAIN(TestMessages)
#include "test_messages.moc"
