#pragma once
// What every data-aware control of a screen shares, over any Qt widget class:
//   - the screen sees each key first (keyPressed) and may drop it (*swallow);
//   - the screen is told when the control is entered from another control (focusEntered)
//     and left for another one (focusLeft); a box or a menu opening over the window, and
//     another window, take the focus for a moment only and neither enter nor leave;
//   - a right click (or the menu key) tells the screen first (contextPopup), then opens the
//     menu the screen gave (setPopupMenu), or the widget's own menu.
//
// A control derives from DataControl<itself, the Qt widget class>, has Q_OBJECT and declares
// the four signals (moc reads no signals in a template):
//   void keyPressed(QKeyEvent* event, bool* swallow);
//   void focusEntered();
//   void focusLeft();
//   void contextPopup(const QPoint& pos);
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <functional>

#include "ui/widgets/widget_support.h"

template <typename Control, typename Widget>
class DataControl : public Widget {
 public:
  using Widget::Widget;

  // The menu a right click opens after contextPopup (nullptr: the widget's own menu).
  void setPopupMenu(QMenu* menu) { popupMenu_ = menu; }
  QMenu* popupMenu() const { return popupMenu_; }

 protected:
  // Offers a key to the screen's keyPressed handler: true when the handler swallowed it
  // (the key is then accepted and goes no further).
  bool offerKey(QKeyEvent* event) {
    bool swallow = false;
    RunHandler([&] { emit self().keyPressed(event, &swallow); });
    if (swallow) event->accept();
    return swallow;
  }

  // The focus comes in: true when this enters the control from another control. A control
  // bound to a field lets its field link decide.
  virtual bool enterFocus() {
    if (focused_) return false;
    focused_ = true;
    return true;
  }
  // The focus goes out for `reason`: when that leaves the control, `left` (the screen's
  // focusLeft) runs. A control bound to a field writes its text first and keeps the focus
  // when the field refuses it.
  virtual void leaveFocus(Qt::FocusReason reason, const std::function<void()>& left) {
    if (!focused_ || !LeavesControl(reason)) return;
    focused_ = false;
    RunHandler(left);
  }
  // For a control that follows the focus of its parts itself (a grid and its cell editor).
  void reportFocusEntered() {
    RunHandler([&] { emit self().focusEntered(); });
  }
  void reportFocusLeft() {
    RunHandler([&] { emit self().focusLeft(); });
  }

  void keyPressEvent(QKeyEvent* event) override {
    if (!offerKey(event)) Widget::keyPressEvent(event);
  }
  void focusInEvent(QFocusEvent* event) override {
    const bool entered = enterFocus();
    Widget::focusInEvent(event);
    if (entered) reportFocusEntered();
  }
  void focusOutEvent(QFocusEvent* event) override {
    Widget::focusOutEvent(event);
    leaveFocus(event->reason(), [this] { emit self().focusLeft(); });
  }
  void contextMenuEvent(QContextMenuEvent* event) override {
    RunHandler([&] { emit self().contextPopup(event->pos()); });
    if (popupMenu_) {
      popupMenu_->exec(event->globalPos());
      event->accept();
      return;
    }
    Widget::contextMenuEvent(event);
  }

 private:
  Control& self() { return static_cast<Control&>(*this); }

  QMenu* popupMenu_ = nullptr;
  bool focused_ = false;  // plain controls: entered and not yet left
};
