/*
 * The shared frame of the loss panel's pop-up lists. The constructor builds the raised frame, the
 * navy title bar and a read-only grid, and leaves the frame hidden. Subclasses then place their
 * own controls with the make helpers and set enterButton and cancelButton. openAt and closePanel
 * swap the main window's cancel button in and out, keeping the earlier one in cancelBefore_. Enter
 * and Esc reach pressButtonFor from keyPressEvent, and from the grid once letGridPressButtons has
 * been called. While the frame is visible, focusNextPrevChild keeps Tab cycling inside it.
 */
#include "ui/losses/picker_frame.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "ui/losses/entry_panel.h"
#include "ui/losses/main_window.h"
#include "ui/losses/panel_fonts.h"
#include "ui/losses/screen_color.h"
#include "ui/widgets/db_grid.h"
#include "ui/widgets/qt_text.h"
#include "ui/widgets/widget_support.h"

PickerFrame::PickerFrame(LossEntryPanel& panel, const char* objectName, const char* titleObjectName,
                         const char* title)
    : QFrame(&panel), panel_(panel) {
  setObjectName(QString::fromLatin1(objectName));
  setAccessibleName(ToQString(title));
  setFrameStyle(QFrame::Panel | QFrame::Raised);
  setLineWidth(2);
  setAutoFillBackground(true);

  titleBar = new QLabel(ToQString(title), this);
  titleBar->setObjectName(QString::fromLatin1(titleObjectName));
  titleBar->setFont(ArialFont(13, true));
  titleBar->setAlignment(Qt::AlignCenter);
  titleBar->setAutoFillBackground(true);
  QPalette bar = titleBar->palette();
  bar.setColor(QPalette::Window, kScreenNavy);
  bar.setColor(QPalette::WindowText, Qt::white);
  titleBar->setPalette(bar);

  grid = new DBGrid(this);
  grid->setReadOnly(true);
  // The grid's accessible name is the frame's, which the line above just set from the title.
  grid->setAccessibleName(accessibleName());
  // The frame stays hidden until openAt sets its geometry and shows it.
  hide();
}

// The grid is detached from its data source before Qt deletes the children, so it no longer refers
// to the source while the frame is being destroyed.
PickerFrame::~PickerFrame() { grid->setDataSource(nullptr); }

QLabel* PickerFrame::makeLabel(const char* objectName, const char* text, const QRect& geometry) {
  auto* label = new QLabel(ToQString(text), this);
  label->setObjectName(QString::fromLatin1(objectName));
  label->setFont(ArialFont(12, true));
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, kScreenNavy);
  label->setPalette(palette);
  label->setGeometry(geometry);
  return label;
}

QPushButton* PickerFrame::makeButton(const char* objectName, const char* caption, const QRect& geometry) {
  auto* button = new QPushButton(ToQString(caption), this);
  button->setObjectName(QString::fromLatin1(objectName));
  button->setFont(ArialFont(12, true));
  button->setAutoDefault(false);
  button->setAccessibleName(button->text());
  button->setGeometry(geometry);
  return button;
}

QPushButton* PickerFrame::makeHintedButton(const char* objectName, const char* caption, const char* hint,
                                           const QRect& geometry) {
  auto* button = new QPushButton(ToQString(caption), this);
  button->setObjectName(QString::fromLatin1(objectName));
  button->setFont(ArialFont(13, true));
  button->setAutoDefault(true);
  button->setToolTip(ToQString(hint));
  button->setAccessibleName(button->text());
  button->setAccessibleDescription(ToQString(hint));
  button->setGeometry(geometry);
  return button;
}

void PickerFrame::useLargeGridFont() {
  grid->setFont(ArialFont(13, false));
  grid->horizontalHeader()->setFont(ArialFont(13, false));
}

QLabel* PickerFrame::makeInstructionLine(const QString& text) {
  instructionLine = new QLabel(text, this);
  instructionLine->setFont(ArialFont(13, true));
  return instructionLine;
}

void PickerFrame::letGridPressButtons() {
  connect(grid, &DBGrid::keyPressed, this, [this](QKeyEvent* event, bool* swallow) {
    // The hook acts only when no earlier handler swallowed the key. Once it presses a button the
    // key is swallowed, so the grid does not handle the same Enter or Esc again.
    if (!*swallow && pressButtonFor(event)) *swallow = true;
  });
}

void PickerFrame::openAt(const QRect& geometry, QWidget* focus) {
  setGeometry(geometry);
  show();
  raise();
  if (auto* main = qobject_cast<MainWindow*>(window())) {
    // The earlier button is recorded only when it is not this panel's own. Otherwise opening an
    // already open panel would record its own "Esc", and closing would leave that button as the
    // window's cancel button.
    if (main->cancelButton() != cancelButton) cancelBefore_ = main->cancelButton();
    main->setCancelButton(cancelButton);
  }
  FocusIfPossible(focus);
  QWidget* focused = QApplication::focusWidget();
  // This catches the case where `focus` was null or could not take the focus, so the application's
  // focus widget is null or lies outside the frame; isAncestorOf(nullptr) is false, so the frame
  // takes the focus.
  if (focused != this && !isAncestorOf(focused)) setFocus(Qt::OtherFocusReason);
}

void PickerFrame::closePanel() {
  hide();
  // The earlier button is restored only while the window still holds this panel's "Esc"; a button
  // that some other panel installed in the meantime is left as it is. Because cancelBefore_ is a
  // QPointer, an earlier button that has since been deleted comes back as null.
  if (auto* main = qobject_cast<MainWindow*>(window()); main && main->cancelButton() == cancelButton)
    main->setCancelButton(cancelBefore_);
  cancelBefore_ = nullptr;
}

void PickerFrame::FocusIfPossible(QWidget* control) {
  // isVisibleTo(window) checks visibility relative to the top-level window, so a control inside a
  // window that is not yet shown still counts as visible here.
  if (control && control->isEnabled() && control->isVisibleTo(control->window()) &&
      control->focusPolicy() != Qt::NoFocus)
    control->setFocus(Qt::OtherFocusReason);
}

bool PickerFrame::pressButtonFor(const QKeyEvent* event) {
  // Any modifier except the keypad one refuses the key. For example, Shift+Enter returns false,
  // while Enter on the numeric keypad (which carries only KeypadModifier) goes through.
  if (event->modifiers() & ~Qt::KeypadModifier) return false;
  QPushButton* button = IsEnterKey(event) ? enterButton : event->key() == Qt::Key_Escape ? cancelButton : nullptr;
  // A subclass may leave enterButton or cancelButton null, as the search panel does with
  // enterButton; the key then falls through.
  if (!button || !button->isVisible() || !button->isEnabled()) return false;
  button->click();
  return true;
}

void PickerFrame::keyPressEvent(QKeyEvent* event) {
  if (pressButtonFor(event)) {
    event->accept();
    return;
  }
  // Keys that press no button get the frame's default handling.
  QFrame::keyPressEvent(event);
}

bool PickerFrame::focusNextPrevChild(bool next) {
  // A hidden frame leaves Tab to the default focus chain.
  if (!isVisible()) return QFrame::focusNextPrevChild(next);
  QWidget* from = QApplication::focusWidget();
  // When the focus is outside the frame, the walk starts from the frame itself, so Tab lands on
  // the panel's first eligible control.
  if (from != this && !isAncestorOf(from)) from = this;
  // Round the window's tab order from the focused control, taking the first control of the
  // panel that Tab may stop at: past the panel's last one comes its first one again.
  for (QWidget* w = next ? from->nextInFocusChain() : from->previousInFocusChain(); w && w != from;
       w = next ? w->nextInFocusChain() : w->previousInFocusChain()) {
    // Widgets outside the frame are skipped, as are hidden or disabled ones and any whose policy
    // lacks TabFocus.
    if (!isAncestorOf(w) || !w->isVisible() || !w->isEnabled() || (w->focusPolicy() & Qt::TabFocus) != Qt::TabFocus)
      continue;
    w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
  }
  return true;  // nothing else in the panel takes the focus: it stays where it is
}

// Both calls are forwarded to the loss panel that owns this frame.
void PickerFrame::DisableMainButtons() { panel_.DisableMainButtons(); }

void PickerFrame::EnableMainButtons() { panel_.EnableMainButtons(); }
