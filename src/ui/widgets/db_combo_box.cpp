/*
 * An editable QComboBox bound to a field through a FieldLink: the box shows and refreshes the
 * text, and the link decides on edits, writes and focus. Every key, whether it reaches the box or
 * its own line edit, goes through processKey: the screen sees it first, then the edit rules apply,
 * and then Qt handles it with forwarding_ set. After a printable character the list is searched
 * and the rest of the first matching item is filled in, selected.
 */
#include "ui/widgets/db_combo_box.h"

#include <QKeyEvent>
#include <QLineEdit>

#include "db/field.h"
#include "ui/widgets/combo_box_accessible.h"
#include "ui/widgets/qt_text.h"
#include "ui/widgets/widget_support.h"

// The box's line edit: a key sent to it directly takes the same way as one sent to the box.
class DBComboLineEdit : public QLineEdit {
 public:
  explicit DBComboLineEdit(DBComboBox* box) : QLineEdit(box), box_(box) {}

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    // A key the box is passing on reaches QLineEdit; any other key goes back through processKey
    // first.
    if (box_->forwarding_)
      QLineEdit::keyPressEvent(event);
    else
      box_->processKey(event);
  }

 private:
  DBComboBox* box_;
};

DBComboBox::DBComboBox(QWidget* parent) : DataControl(parent) {
  UseNamedComboBoxAccessibility();
  setEditable(true);
  // The line edit must be this subclass, so that keys typed into it directly are also offered to
  // the screen.
  setLineEdit(new DBComboLineEdit(this));
  setInsertPolicy(QComboBox::NoInsert);  // a typed text is a value, not a new item
  setCompleter(nullptr);                 // the list search below replaces Qt's completion
  connect(lineEdit(), &QLineEdit::textChanged, this, [this] { link_.controlTextChanged(); });
  // The first reset shows the field's text and clears the modified state.
  link_.reset();
}

DBComboBox::~DBComboBox() = default;

void DBComboBox::setItems(const std::vector<std::string>& items) {
  QStringList list;
  list.reserve(qsizetype(items.size()));
  for (const std::string& item : items) list.append(ToQString(item));
  const QString shown = currentText();
  // The list and the text are swapped with the line edit's signals blocked, so refilling the items
  // counts as no change; a text the user had changed stays marked as changed.
  const bool modified = link_.modified();
  {
    const QSignalBlocker block(lineEdit());
    clear();
    addItems(list);
    // findText gives -1 when the text is no item, which leaves no item chosen; setEditText then
    // puts back the exact text.
    setCurrentIndex(findText(shown, Qt::MatchExactly | Qt::MatchCaseSensitive));
    setEditText(shown);
  }
  // An unchanged box shows the field again, which may now match an item.
  if (!modified) link_.reset();
}

void DBComboBox::setReadOnly(bool readOnly) {
  readOnly_ = readOnly;
  lineEdit()->setReadOnly(readOnly);
}

void DBComboBox::showPopup() {
  if (readOnly_) return;
  QComboBox::showPopup();
}

void DBComboBox::setLabel(QLabel* label) { BindLabel(label, this); }

void DBComboBox::showControlText(const QString& text) {
  const int index = findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
  // The index and the text are set only when they differ, so an unchanged value raises no
  // textChanged.
  if (index != currentIndex()) setCurrentIndex(index);
  if (currentText() != text) setEditText(text);
}

QString DBComboBox::fieldText(const Field& field, bool) const { return ToQString(field.asText()); }

void DBComboBox::writeField(Field& field, const QString& text) { field.setText(FromQString(text)); }

void DBComboBox::fieldBound(const Field* field) {
  // Only a string field with a positive width limits the length; any other field, or none, uses
  // 32767.
  const int limit = field && field->type() == FieldType::String && field->width() > 0 ? int(field->width()) : 32767;
  if (lineEdit()->maxLength() != limit) lineEdit()->setMaxLength(limit);
}

void DBComboBox::takeFocusBack() {
  setFocus(Qt::OtherFocusReason);
  lineEdit()->selectAll();
}

void DBComboBox::selectControlText() { lineEdit()->selectAll(); }

void DBComboBox::keyPressEvent(QKeyEvent* event) { processKey(event); }

void DBComboBox::processKey(QKeyEvent* event) {
  if (offerKey(event)) return;
  // Up, Down, PageUp and PageDown without Alt change the chosen item, so they are edits like
  // typing.
  const bool choosesItem = !(event->modifiers() & Qt::AltModifier) &&
                           (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down ||
                            event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown);
  if (IsEnterKey(event)) {
    if (!link_.commitOnEnter()) {
      event->accept();
      return;
    }
  } else if ((IsEditingKey(event) || choosesItem) && (readOnly_ || !link_.edit())) {
    event->accept();
    return;
  }
  forwarding_ = true;
  QComboBox::keyPressEvent(event);
  forwarding_ = false;
  const QString typed = event->text();
  // The search runs only after the key has been typed, on a printable character.
  if (!typed.isEmpty() && typed.at(0).isPrint()) searchTypedText();
}

void DBComboBox::searchTypedText() {
  QLineEdit* edit = lineEdit();
  const QString typed = edit->text();
  // Only a text typed at its end is a search (a character typed in the middle is an edit).
  if (typed.isEmpty() || edit->hasSelectedText() || edit->cursorPosition() != typed.size()) return;
  for (int i = 0; i < count(); ++i) {
    const QString item = itemText(i);
    if (!item.startsWith(typed, Qt::CaseInsensitive)) continue;
    setCurrentIndex(i);
    edit->setText(item);
    // A negative length selects backwards. Example: typed "lo" and item "Local" give the text
    // "Local" with "cal" selected and the cursor at 2, so the next character replaces the
    // selection and the search goes on.
    edit->setSelection(int(item.size()), int(typed.size() - item.size()));
    return;
  }
}
