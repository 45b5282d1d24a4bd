// The CP1252 edge of the screens, the message boxes and the application object that keeps
// the program going after an unexpected error in an event handler.
#include <QAbstractButton>
#include <QClipboard>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>
#include <stdexcept>

#include "platform/messages.h"
#include "platform/text.h"
#include "support/fixtures.h"
#include "ui/widgets/qt_message_sink.h"
#include "ui/widgets/widget_support.h"
#include "ui/widgets/qt_text.h"

namespace {

// A widget whose every key press fails the way an unexpected error in a handler does.
// A screen's handler that fails: the error is caught at the handler's edge, as every
// handler of the program does, and never unwinds through the toolkit's event dispatch.
class FailingWidget : public QWidget {
 protected:
  void keyPressEvent(QKeyEvent*) override {
    RunHandler([] { throw std::runtime_error("falhou no evento"); });
  }
};

struct SeenBox {
  QString title, text;
  QStringList buttons;
  bool plainText = false;
  QString copied;  // the clipboard after Ctrl+C in the box
};

// Reads the modal box that is about to open, then presses the button with `press` (or
// closes whatever opened, so a wrong box cannot hang the test).
void AnswerNextBox(SeenBox& seen, const QString& press) {
  QTimer::singleShot(0, [&seen, press] {
    QWidget* modal = QApplication::activeModalWidget();
    auto* box = qobject_cast<QMessageBox*>(modal);
    if (!box) {
      if (modal) modal->close();
      return;
    }
    seen.title = box->windowTitle();
    seen.text = box->text();
    seen.plainText = box->textFormat() == Qt::PlainText;
    QGuiApplication::clipboard()->clear();
    if (QTest::qWaitForWindowActive(box)) QTest::keySequence(box, QKeySequence::Copy);
    seen.copied = QGuiApplication::clipboard()->text();
    QAbstractButton* chosen = nullptr;
    for (QAbstractButton* button : box->buttons()) {
      seen.buttons << button->text();
      if (button->text() == press) chosen = button;
    }
    if (chosen)
      chosen->click();
    else
      box->reject();
  });
}

}  // namespace

class WidgetsTextTest : public QObject {
  Q_OBJECT

 private slots:
  void roundTrip_data() {
    QTest::addColumn<QByteArray>("cp1252");
    QTest::addColumn<QString>("unicode");
    QTest::newRow("ascii") << QByteArray("Avaria") << QStringLiteral("Avaria");
    QTest::newRow("accents") << QByteArray("Apreens\xE3o / Respons\xE1vel") << QStringLiteral("Apreensão / Responsável");
    QTest::newRow("0x80-0x9F") << QByteArray("\x80\x8A\x9F") << QStringLiteral("€ŠŸ");
    QTest::newRow("undefined bytes keep their code") << QByteArray("\x81\x9D") << QStringLiteral("\u0081\u009D");
    QTest::newRow("empty") << QByteArray() << QString();
  }
  void roundTrip() {
    QFETCH(QByteArray, cp1252);
    QFETCH(QString, unicode);
    const std::string bytes = cp1252.toStdString();
    QCOMPARE(ToQString(bytes), unicode);
    QCOMPARE(FromQString(unicode), bytes);
  }

  void everyByteComesBack() {
    std::string all;
    for (int b = 0; b < 256; ++b) all += char(b);
    QCOMPARE(FromQString(ToQString(all)), all);
  }

  void charactersCp1252LacksBecomeQuestionMarks_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("stored");
    QTest::newRow("polish l") << QStringLiteral("Łódź") << QByteArray("?\xF3" "d?");
    QTest::newRow("outside the basic plane: one mark") << QStringLiteral("a\U0001F600b") << QByteArray("a?b");
    QTest::newRow("lone surrogate") << (QStringLiteral("x") + QChar(0xD800)) << QByteArray("x?");
  }
  void charactersCp1252LacksBecomeQuestionMarks() {
    QFETCH(QString, typed);
    QFETCH(QByteArray, stored);
    QCOMPARE(FromQString(typed), stored.toStdString());
  }

  void messageBoxShowsTheTextWithOneOkButton() {
    QtMessageSink sink;
    SeenBox seen;
    AnswerNextBox(seen, QStringLiteral("OK"));
    sink.Show(Utf8ToCp1252("Linha 1\r\rDepois tecle <ENTER> não"));
    QCOMPARE(seen.title, QStringLiteral("KESTRODA"));
    QVERIFY(seen.plainText);  // "<ENTER>" is text, not markup
    QCOMPARE(seen.text, QStringLiteral("Linha 1\n\nDepois tecle <ENTER> não"));
    QCOMPARE(seen.buttons, QStringList{QStringLiteral("OK")});
    // Ctrl+C copies the box as on Windows, so a message can be pasted into a report.
    QCOMPARE(seen.copied, QStringLiteral("---------------------------\nKESTRODA\n---------------------------\n"
                                         "Linha 1\n\nDepois tecle <ENTER> não\n---------------------------\n"
                                         "OK   \n---------------------------\n"));
  }

  void confirmAsksSimOrNao_data() {
    QTest::addColumn<QString>("press");
    QTest::addColumn<bool>("answer");
    QTest::newRow("Sim") << QStringLiteral("Sim") << true;
    QTest::newRow("Não") << QStringLiteral("Não") << false;
  }
  void confirmAsksSimOrNao() {
    QFETCH(QString, press);
    QFETCH(bool, answer);
    QtMessageSink sink;
    SeenBox seen;
    AnswerNextBox(seen, press);
    QCOMPARE(sink.Confirm("Excluir o registro?"), answer);
    QCOMPARE(seen.text, QStringLiteral("Excluir o registro?"));
    seen.buttons.sort();
    QCOMPARE(seen.buttons, (QStringList{QStringLiteral("Não"), QStringLiteral("Sim")}));
  }

  void anUnexpectedErrorIsShownAndLoggedAndTheProgramGoesOn() {
    TempSuite suite;  // the crash log goes to this suite folder
    ScopedRecorder messages;
    FailingWidget widget;
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(&widget, &key);
    QApplication::sendEvent(&widget, &key);
    QCOMPARE(messages.shown, (std::vector<std::string>{"falhou no evento", "falhou no evento"}));
    QVERIFY(QString::fromStdString(suite.read("kestroda-erros.log")).contains("falhou no evento"));
  }
};

// QTEST_MAIN with the program's own application object.
int main(int argc, char** argv) {
  KestrodaApplication app(argc, argv);
  WidgetsTextTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "test_widgets_text.moc"
