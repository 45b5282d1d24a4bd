#include "ui/manual/manual_window.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QShowEvent>
#include <QTimer>

#include "store/data_module.h"
#include "ui/widgets/qt_text.h"
#include "ui/widgets/widget_support.h"

ManualWindow::ManualWindow(DataModule& dm, std::string subject, QWidget* parent)
    : QDialog(parent), dm_(dm), pages_(dm, std::move(subject)) {
  setObjectName("Form2");
  setWindowTitle(QStringLiteral("Manual do KESTRODA"));
  setModal(true);
  // The close box only; the window may be resized.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);
  BuildControls();
  BindPageText();
}

ManualWindow::~ManualWindow() {
  // A window destroyed without being closed still leaves the pages as closing does.
  if (activationQueued_ && !closed_) RunHandler([this] { FormClose(); });
  dm_.manualPages.source().unsubscribe(pageSubscription_);
}

void ManualWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The opening runs once: a box shown over the window and gone again changes nothing.
  if (activationQueued_) return;
  activationQueued_ = true;
  QTimer::singleShot(0, this, [this] {
    if (!isVisible()) return;
    // Without its pages the window has nothing to show: the error is shown, it closes.
    bool opened = false;
    RunHandler([&] {
      FormActivate();
      opened = true;
    });
    if (!opened) reject();
  });
}

void ManualWindow::FormActivate() {
  setPlacement(fittedToScreen(LoadManualPlacement(dm_.suite())));
  pages_.Open();  // a subject without pages gets a new page 1 to write on
  pageEdit->setFocus();
  SetPageButtons();
}

void ManualWindow::keyPressEvent(QKeyEvent* event) {
  // The window has no cancel button: Esc does not close it.
  if (event->key() == Qt::Key_Escape) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void ManualWindow::done(int result) {
  if (!closed_) FormClose();
  QDialog::done(result);
}

void ManualWindow::FormClose() {
  closed_ = true;
  // The page being edited is stored. When that fails the window closes all the same, but
  // the user is told that the page was not stored.
  RunHandler([this] { pages_.Store(); });
  SaveManualPlacement(dm_.suite(), fittedToScreen(placement()));
  pages_.Close();
}
