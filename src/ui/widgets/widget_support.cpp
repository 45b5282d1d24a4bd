/*
 * Holds the key tests and the label and colour helpers that the data-aware widgets share. The key
 * checks only read the event's key, modifiers and text. BindLabel and SetEnabledTextColor change
 * the widgets they are given.
 */
#include "ui/widgets/widget_support.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QPalette>
#include <QRegularExpression>
#include <QWidget>

bool IsEnterKey(const QKeyEvent* event) {
  return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

bool IsEditingKey(const QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
      return true;
    case Qt::Key_Insert:
      // Insert counts only when Shift is held, as the paste chord; plain Insert returns false.
      return event->modifiers() & Qt::ShiftModifier;  // paste
    default:
      break;
  }
  if (event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Cut) ||
      event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo))
    return true;
  const QString text = event->text();
  return !text.isEmpty() && text.at(0).isPrint();
}

void BindLabel(QLabel* label, QWidget* control) {
  if (!label) return;
  label->setBuddy(control);
  QString name = label->text();
  // Removes each '&' that is not followed by another '&': "&Nome" becomes "Nome", and "A&&B"
  // becomes "A&B".
  name.remove(QRegularExpression(QStringLiteral("&(?!&)")));
  control->setAccessibleName(name.trimmed());
}

void SetEnabledTextColor(QWidget* widget, const QColor& color) {
  QPalette palette = widget->palette();
  // The Disabled group is left untouched, so the style's greyed colours still apply there.
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
    palette.setColor(group, QPalette::WindowText, color);
    palette.setColor(group, QPalette::ButtonText, color);
  }
  widget->setPalette(palette);
}
