#pragma once
// The program's message sink (a modal box with one OK button, a Sim/Não question) and the
// application object that hands an unexpected error of any event handler to the general
// error handler, so the error is shown and logged and the program goes on.
#include <QApplication>
#include <QMessageBox>
#include <QString>
#include "platform/messages.h"

class QtMessageSink : public MessageSink {
 public:
  // `title`: the caption of every box, the application's name.
  explicit QtMessageSink(QString title = QStringLiteral("KESTRODA")) : title_(std::move(title)) {}
  void Show(const std::string& text) override;
  void ShowError(const std::string& text) override;
  bool Confirm(const std::string& text) override;

 private:
  void ShowBox(const std::string& text, QMessageBox::Icon icon);
  QString title_;
};

class KestrodaApplication : public QApplication {
 public:
  KestrodaApplication(int& argc, char** argv) : QApplication(argc, argv) {}
  bool notify(QObject* receiver, QEvent* event) override;
};

// Installs the box sink (with the default title) as the message sink and the toolkit's
// beep as the program's beep. Called once, after the application object exists.
void InstallQtErrorHandling();

// The box text: CR LF and lone CR (the line breaks of the suite's messages) become line
// breaks of the box.
QString MessageBoxText(const std::string& cp1252);

// What Ctrl+C in a box puts on the clipboard: its title, text and buttons between dashed
// lines, as a Windows message box copies itself.
QString BoxCopyText(const QMessageBox& box);
