/*
 * A QLineEdit bound to a field through a FieldLink: every text change marks the link as modified,
 * and each key is offered to the screen and then checked against the link, for Esc, Enter and
 * editing keys, before QLineEdit handles it. event() keeps the window's shortcut from taking an
 * Esc the edit uses.
 */
#include "ui/widgets/db_edit.h"

#include "db/field.h"
#include "ui/widgets/qt_text.h"
#include "ui/widgets/widget_support.h"

DBEdit::DBEdit(QWidget* parent) : DataControl(parent) {
  connect(this, &QLineEdit::textChanged, this, [this] { link_.controlTextChanged(); });
}

DBEdit::~DBEdit() = default;

void DBEdit::setLabel(QLabel* label) { BindLabel(label, this); }

QString DBEdit::fieldText(const Field& field, bool focused) const {
  // While focused, the edit shows the field's plain text for editing; otherwise it shows its
  // display text.
  return ToQString(focused ? field.asText() : field.displayText());
}

void DBEdit::writeField(Field& field, const QString& text) { field.setText(FromQString(text)); }

void DBEdit::fieldBound(const Field* field) {
  const int limit = field && field->type() == FieldType::String && field->width() > 0 ? int(field->width()) : 32767;
  // A masked edit keeps the length its mask gives.
  if (maxLength() != limit && inputMask().isEmpty()) setMaxLength(limit);
}

void DBEdit::takeFocusBack() {
  setFocus(Qt::OtherFocusReason);
  selectAll();
}

void DBEdit::keyPressEvent(QKeyEvent* event) {
  if (offerKey(event)) return;
  // Esc is kept only when the text changed and the subclass restores on Esc; otherwise it goes on
  // to the window.
  if (event->key() == Qt::Key_Escape && link_.modified() && restoresOnEscape()) {
    link_.reset();
    selectAll();
    event->accept();
    return;
  }
  if (IsEnterKey(event)) {
    if (!link_.commitOnEnter()) {
      event->accept();  // a refused text keeps Enter from reaching the window
      return;
    }
  } else if (IsEditingKey(event) && !isReadOnly() && !link_.edit()) {
    event->accept();  // the record cannot be edited: the key changes nothing
    return;
  }
  QLineEdit::keyPressEvent(event);
}

bool DBEdit::event(QEvent* event) {
  // An Esc the edit keeps must not trigger a shortcut of the window either.
  if (event->type() == QEvent::ShortcutOverride) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Accepting ShortcutOverride makes Qt deliver Esc to keyPressEvent instead of to a shortcut,
    // under the same conditions that keyPressEvent checks.
    if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier && link_.modified() &&
        restoresOnEscape()) {
      event->accept();
      return true;
    }
  }
  return QLineEdit::event(event);
}
