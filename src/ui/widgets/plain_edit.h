#pragma once
// A line edit bound to no field (a TEdit): the screen sees its keys first, is told when it
// is entered and left, and may open a menu on a right click, like the data-aware edits.
#include <QLineEdit>
#include "ui/widgets/data_control.h"

class PlainEdit : public DataControl<PlainEdit, QLineEdit> {
  Q_OBJECT
 public:
  using DataControl::DataControl;

 signals:
  void keyPressed(QKeyEvent* event, bool* swallow);
  void focusEntered();
  void focusLeft();
  void contextPopup(const QPoint& pos);
};
