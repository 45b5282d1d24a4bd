/*
 * Builds a hidden choice-list frame over the loss panel, with a title bar, a read-only grid, an
 * instruction line and two hinted buttons. ShowAt and HideList must come in pairs: ShowAt
 * remembers the window's cancel button and puts this frame's "Esc" in its place, and HideList
 * gives it back. The remembered button is held by a QPointer, so one deleted in between comes back
 * as nullptr. keyPressEvent sends an Enter that no child took to the button given by
 * setDefaultButton.
 */
#include "ui/losses/list_picker_frame.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "ui/losses/entry_panel.h"
#include "ui/losses/main_window.h"
#include "ui/losses/panel_fonts.h"
#include "ui/widgets/db_grid.h"
#include "ui/widgets/qt_text.h"
#include "ui/widgets/widget_support.h"

namespace {

// The hint fills both the tooltip and the accessible description, and the accessible name copies
// the caption.
QPushButton* MakeButton(QWidget* parent, const char* name, const char* caption, const char* hint) {
  auto* button = new QPushButton(QString::fromLatin1(caption), parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setFont(ArialFont(13, true));
  // A focused button takes Enter itself.
  button->setAutoDefault(true);
  button->setToolTip(ToQString(hint));
  button->setAccessibleName(button->text());
  button->setAccessibleDescription(ToQString(hint));
  return button;
}

}  // namespace

ListPickerFrame::ListPickerFrame(MainWindow& window, const char* name, const char* title, QWidget* parent)
    : QFrame(parent), window_(window) {
  setObjectName(QString::fromLatin1(name));
  setAccessibleName(ToQString(title));
  setFrameStyle(QFrame::Panel | QFrame::Raised);
  setLineWidth(2);
  setAutoFillBackground(true);

  titleBar = new QLabel(ToQString(title), this);
  titleBar->setFont(ArialFont(13, true));
  titleBar->setAlignment(Qt::AlignCenter);
  titleBar->setAutoFillBackground(true);
  QPalette bar = titleBar->palette();
  bar.setColor(QPalette::Window, QColor(0x00, 0x00, 0x80));
  bar.setColor(QPalette::WindowText, Qt::white);
  titleBar->setPalette(bar);

  grid = new DBGrid(this);
  grid->setFont(ArialFont(13, false));
  grid->horizontalHeader()->setFont(ArialFont(13, false));
  grid->setReadOnly(true);
  grid->setAccessibleName(ToQString(title));

  instructionLine = new QLabel(this);
  instructionLine->setFont(ArialFont(13, true));

  enterButton = MakeButton(this, "", "Enter", "Confirmar");
  cancelButton = MakeButton(this, "", "Esc", "Cancelar");
  hide();
}

// Reads the window's lossPanel on each call, so it is only valid once the window has made that
// panel.
LossEntryPanel& ListPickerFrame::panel() const { return *window_.lossPanel; }

// isVisibleTo(window) also accepts a control whose window is not shown yet, so focus can be set
// just before the frame appears.
void ListPickerFrame::FocusIfPossible(QWidget* control) {
  if (control && control->isEnabled() && control->isVisibleTo(control->window()) && control->focusPolicy() != Qt::NoFocus)
    control->setFocus(Qt::OtherFocusReason);
}

void ListPickerFrame::ShowAt(const QRect& geometry) {
  setGeometry(geometry);
  raise();
  show();
  // A second ShowAt while the frame is still shown keeps the first remembered button; without this
  // check HideList would put the frame's own "Esc" back.
  if (window_.cancelButton() != cancelButton) cancelBefore_ = window_.cancelButton();
  window_.setCancelButton(cancelButton);
}

void ListPickerFrame::HideList() {
  hide();
  // The button is restored only if the frame's "Esc" is still the cancel button, so one that took
  // over in between stays.
  if (window_.cancelButton() == cancelButton) window_.setCancelButton(cancelBefore_);
  cancelBefore_ = nullptr;
}

void ListPickerFrame::keyPressEvent(QKeyEvent* event) {
  // Enter goes to the default button only if that button is visible and enabled.
  if (IsEnterKey(event) && defaultButton_ && defaultButton_->isVisible() && defaultButton_->isEnabled()) {
    event->accept();
    defaultButton_->click();
    return;
  }
  QFrame::keyPressEvent(event);
}
