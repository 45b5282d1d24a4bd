#pragma once
// An editable combo box bound to one field of a data source (a TDBComboBox with typing):
// the field stores the chosen item's text or the text typed; the box follows the same
// edit, write and focus rules as DBEdit. Typing searches the list as a Windows combo box
// does: after each character the first item, in list order, that begins with the typed
// text (ignoring case) is taken, with what was not typed selected.
#include <QComboBox>
#include <string>
#include <vector>
#include "ui/widgets/data_control.h"
#include "ui/widgets/field_link.h"

class DataSource;
class Field;
class QLabel;

class DBComboBox : public DataControl<DBComboBox, QComboBox>, private FieldControl {
  Q_OBJECT
 public:
  explicit DBComboBox(QWidget* parent = nullptr);
  ~DBComboBox() override;

  // The data source must outlive the box, or be unbound first (nullptr).
  void setDataSource(DataSource* source) { link_.setDataSource(source); }
  DataSource* dataSource() const { return link_.dataSource(); }
  void setFieldName(const std::string& name) { link_.setFieldName(name); }
  const std::string& fieldName() const { return link_.fieldName(); }
  Field* field() const { return link_.field(); }

  // The list (CP1252 texts), replacing the items; the text shown stays the field's.
  void setItems(const std::vector<std::string>& items);
  void setReadOnly(bool readOnly);
  bool isReadOnly() const { return readOnly_; }

  // The text in the box, and the way a screen changes it (counted as a change, written
  // into the field like a typed one).
  QString text() const { return currentText(); }
  void setText(const QString& text) { setEditText(text); }

  void setLabel(QLabel* label);

  bool textModified() const { return link_.modified(); }
  void updateRecord() { link_.updateRecord(); }
  void reset() { link_.reset(); }

  void showPopup() override;

 signals:
  // Every key press (those typed into the box's line edit too), before the box handles
  // it: a handler may empty the text before a character is typed. Set *swallow to drop it.
  void keyPressed(QKeyEvent* event, bool* swallow);
  void focusEntered();
  void focusLeft();
  void contextPopup(const QPoint& pos);

 protected:
  // FieldControl
  QString controlText() const override { return currentText(); }
  void showControlText(const QString& text) override;
  QString fieldText(const Field& field, bool focused) const override;
  void writeField(Field& field, const QString& text) override;
  void fieldBound(const Field* field) override;
  void takeFocusBack() override;
  void selectControlText() override;

  // DataControl: the field link runs the enter and leave rules.
  bool enterFocus() override { return link_.focusIn(); }
  void leaveFocus(Qt::FocusReason reason, const std::function<void()>& left) override { link_.focusOut(reason, left); }

  void keyPressEvent(QKeyEvent* event) override;

 private:
  friend class DBComboLineEdit;
  void processKey(QKeyEvent* event);
  void searchTypedText();

  FieldLink link_{*this};
  bool readOnly_ = false;
  bool forwarding_ = false;  // the box is passing a key on to its line edit
};
