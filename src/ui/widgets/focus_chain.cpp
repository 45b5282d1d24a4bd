#include "ui/widgets/focus_chain.h"

#include <QWidget>

namespace {

// The widget that really takes the focus for `widget` (a combo box for its line edit).
QWidget* DeepestFocusProxy(QWidget* widget) {
  QWidget* proxy = widget->focusProxy();
  while (proxy && proxy->focusProxy()) proxy = proxy->focusProxy();
  return proxy;
}

bool TakesTabFocus(QWidget* widget) {
  return widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
}

}  // namespace

bool FocusNextInTabOrder(QWidget* from) {
  if (!from) return false;
  QWidget* window = from->window();
  QWidget* current = DeepestFocusProxy(from);
  if (!current) current = from;
  for (QWidget* test = from->nextInFocusChain(); test && test != from; test = test->nextInFocusChain()) {
    if (test->window() != window) continue;
    QWidget* proxy = DeepestFocusProxy(test);
    // A part of a compound control (the line edit of a combo box) leads back to the
    // control itself: Tab never stops there.
    if (proxy && (proxy->isAncestorOf(test) || proxy == current)) continue;
    if (test == current) continue;
    if (!TakesTabFocus(proxy ? proxy : test)) continue;
    if (!test->isVisibleTo(window) || !test->isEnabled()) continue;
    (proxy ? proxy : test)->setFocus(Qt::TabFocusReason);
    return true;
  }
  return false;
}
