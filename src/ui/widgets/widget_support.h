#pragma once
// Small pieces the data-aware widgets share.
#include <QFocusEvent>
#include "platform/error_handler.h"

class QColor;
class QKeyEvent;
class QLabel;
class QWidget;

// Enter or Return (the keypad's Enter too).
bool IsEnterKey(const QKeyEvent* event);
// A key that changes the text of an edit: a printable character, Backspace, Delete,
// cut, paste, undo and redo.
bool IsEditingKey(const QKeyEvent* event);
// A focus change that leaves the control for another one of the window. A box or a menu
// opening over the window takes the focus for a moment only: the control is not left.
inline bool LeavesControl(Qt::FocusReason reason) {
  return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}
// Makes `label` the control's buddy and names the control after it for assistive
// technology (without the '&' of the mnemonic).
void BindLabel(QLabel* label, QWidget* control);

// The text colour of a control (caption, label) while it is enabled; disabled, it keeps
// the style's greyed look, so a disabled button never looks as if it could be pressed.
void SetEnabledTextColor(QWidget* widget, const QColor& color);

// Runs a screen's handler from inside an event of the toolkit: an error it lets through
// goes to the general error handler, and the event goes on.
template <typename F>
void RunHandler(F&& handler) {
  try {
    handler();
  } catch (...) {
    try {
      HandleCurrentException();
    } catch (...) {
    }
  }
}
