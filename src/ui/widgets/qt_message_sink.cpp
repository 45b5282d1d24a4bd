#include "ui/widgets/qt_message_sink.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QMessageBox>
#include <QShortcut>

#include "platform/error_handler.h"
#include "platform/system.h"
#include "platform/text.h"
#include "ui/widgets/qt_text.h"

QString MessageBoxText(const std::string& cp1252) {
  QString text = ToQString(cp1252);
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return text;
}

QString BoxCopyText(const QMessageBox& box) {
  const QString line = QStringLiteral("---------------------------\n");
  QString buttons;
  for (const QAbstractButton* button : box.buttons()) buttons += button->text() + QStringLiteral("   ");
  return line + box.windowTitle() + u'\n' + line + box.text() + u'\n' + line + buttons + u'\n' + line;
}

namespace {

// Plain text always: messages such as "Depois tecle <ENTER>" must not be read as markup.
// Ctrl+C copies the box as a Windows message box does (title, text and buttons between
// dashed lines), so that a message can be pasted into a report as it was shown.
void Prepare(QMessageBox& box, const QString& title, const QString& text) {
  box.setWindowTitle(title);
  box.setTextFormat(Qt::PlainText);
  box.setText(text);
  box.setWindowModality(Qt::ApplicationModal);
  box.setAccessibleName(title);
  box.setAccessibleDescription(text);
  auto* copy = new QShortcut(QKeySequence::Copy, &box);
  QObject::connect(copy, &QShortcut::activated, &box, [&box] { QGuiApplication::clipboard()->setText(BoxCopyText(box)); });
}

}  // namespace

void QtMessageSink::Show(const std::string& text) { ShowBox(text, QMessageBox::NoIcon); }

void QtMessageSink::ShowError(const std::string& text) { ShowBox(text, QMessageBox::Critical); }

void QtMessageSink::ShowBox(const std::string& text, QMessageBox::Icon icon) {
  QMessageBox box(QApplication::activeWindow());
  Prepare(box, title_, MessageBoxText(text));
  box.setIcon(icon);
  box.setStandardButtons(QMessageBox::Ok);
  box.setDefaultButton(QMessageBox::Ok);
  box.setEscapeButton(QMessageBox::Ok);
  box.exec();
}

bool QtMessageSink::Confirm(const std::string& text) {
  QMessageBox box(QApplication::activeWindow());
  Prepare(box, title_, MessageBoxText(text));
  box.setIcon(QMessageBox::Question);
  box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
  box.button(QMessageBox::Yes)->setText(QStringLiteral("Sim"));
  box.button(QMessageBox::No)->setText(ToQString(Utf8ToCp1252("Não")));
  box.setDefaultButton(QMessageBox::Yes);
  box.setEscapeButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}

bool KestrodaApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    try {
      HandleCurrentException();
    } catch (...) {
      // The handler itself failed (no memory for the box): nothing more can be shown.
    }
    return false;
  }
}

void InstallQtErrorHandling() {
  static QtMessageSink sink;
  SetMessageSink(&sink);
  SetBeepHandler([] { QApplication::beep(); });
}
