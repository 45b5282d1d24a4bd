#pragma once
// A line edit bound to one field of a data source (a TDBEdit): shows the field of the
// current row (its display text, or its text while focused), puts the dataset in Edit
// state when the user types, and writes the text into the field when it loses the focus,
// on Enter and when the record is posted. A value the field refuses is shown in a message
// and the focus stays in the edit.
#include <QLineEdit>
#include <string>
#include "ui/widgets/data_control.h"
#include "ui/widgets/field_link.h"

class DataSource;
class Field;
class QLabel;

class DBEdit : public DataControl<DBEdit, QLineEdit>, private FieldControl {
  Q_OBJECT
 public:
  explicit DBEdit(QWidget* parent = nullptr);
  ~DBEdit() override;

  // The data source must outlive the edit, or be unbound first (nullptr).
  void setDataSource(DataSource* source) { link_.setDataSource(source); }
  DataSource* dataSource() const { return link_.dataSource(); }
  void setFieldName(const std::string& name) { link_.setFieldName(name); }
  const std::string& fieldName() const { return link_.fieldName(); }
  // The bound field while the dataset is open, else nullptr.
  Field* field() const { return link_.field(); }

  // The label in front of the edit: its buddy, and the edit's accessible name.
  void setLabel(QLabel* label);
  // setPopupMenu: the menu a right click opens after contextPopup (DataControl).

  // The text was changed (by the user or by a screen's setText) and is not yet in the
  // field; it is written when the edit is left, on Enter, or before a post.
  bool textModified() const { return link_.modified(); }
  // Writes a changed text into the field now. DbError when the field refuses it.
  void updateRecord() { link_.updateRecord(); }
  // Shows the field's value again and forgets a changed text.
  void reset() { link_.reset(); }

 signals:
  // Every key press, before the edit handles it. Set *swallow to drop the key. Keys that
  // type a character carry it in event->text().
  void keyPressed(QKeyEvent* event, bool* swallow);
  // The focus came from another control (not back from a box or a menu).
  void focusEntered();
  // The focus went to another control, after the text was written into the field. A
  // handler may give the focus back; that raises no focusEntered.
  void focusLeft();
  // A right click (or the menu key), before the menu opens.
  void contextPopup(const QPoint& pos);

 protected:
  // Esc with a changed text: true when the edit shows the field's value again and keeps
  // the key. A plain edit lets Esc through (the window's cancel button takes it).
  virtual bool restoresOnEscape() const { return false; }

  // FieldControl
  QString controlText() const override { return text(); }
  void showControlText(const QString& text) override { setText(text); }
  QString fieldText(const Field& field, bool focused) const override;
  void writeField(Field& field, const QString& text) override;
  void fieldBound(const Field* field) override;
  void takeFocusBack() override;
  void selectControlText() override { selectAll(); }

  // DataControl: the field link runs the enter and leave rules.
  bool enterFocus() override { return link_.focusIn(); }
  void leaveFocus(Qt::FocusReason reason, const std::function<void()>& left) override { link_.focusOut(reason, left); }

  void keyPressEvent(QKeyEvent* event) override;
  bool event(QEvent* event) override;

  FieldLink link_{*this};
};
