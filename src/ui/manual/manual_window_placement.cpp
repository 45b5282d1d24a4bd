// The window's place and size as Tutorial.ini keeps them: the outer edges, title and
// frame included.
#include "ui/manual/manual_window.h"

#include <QGuiApplication>
#include <QScreen>

ManualPlacement ManualWindow::placement() const {
  const QRect outer = frameGeometry();
  return {outer.top(), outer.left(), outer.height(), outer.width()};
}

void ManualWindow::setPlacement(const ManualPlacement& placement) {
  // The size less the frame the window system draws, then the place of the outer edge
  // (set last: setting the size may move a window that is partly off the screen).
  const QSize frame = frameGeometry().size() - size();
  resize(placement.width - frame.width(), placement.height - frame.height());
  move(placement.left, placement.top);
}

ManualPlacement ManualWindow::fittedToScreen(const ManualPlacement& placement) const {
  const QScreen* screen = QGuiApplication::screenAt(QPoint(placement.left, placement.top));
  if (!screen) screen = this->screen();
  if (!screen) return placement;
  const QRect area = screen->availableGeometry();
  return FitToScreen(placement, {area.left(), area.top(), area.width(), area.height()});
}
