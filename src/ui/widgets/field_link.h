#pragma once
// The binding of one data-aware editor (edit, combo box) to one field of a data source's
// dataset, like a field data link: finds the field again at every open, shows the field of
// the current row whenever it may have changed, remembers a changed text and writes it
// into the field (on leaving, Enter, and before a post), puts the dataset in Edit state
// for the editor as the data source allows, and runs the enter/leave rules of the focus.
#include <QString>
#include <functional>
#include <string>
#include <QFocusEvent>

class CachedDataSet;
class DataSource;
class Field;
struct DataEvent;

// What the link needs from its editor.
class FieldControl {
 public:
  virtual ~FieldControl() = default;
  // The text the editor holds now.
  virtual QString controlText() const = 0;
  // Puts a text into the editor (the link does not count it as a change).
  virtual void showControlText(const QString& text) = 0;
  // The text of the field for the editor: its text while focused, else its display text.
  virtual QString fieldText(const Field& field, bool focused) const = 0;
  // Stores the editor's text into the field; DbError when the field refuses it.
  virtual void writeField(Field& field, const QString& text) = 0;
  // The bound field changed (nullptr: none): the editor adapts its length limit.
  virtual void fieldBound(const Field* field) {}
  // A refused text: the focus goes back to the editor, its text selected.
  virtual void takeFocusBack() = 0;
  virtual void selectControlText() = 0;
};

class FieldLink {
 public:
  explicit FieldLink(FieldControl& control) : control_(control) {}
  ~FieldLink();
  FieldLink(const FieldLink&) = delete;
  FieldLink& operator=(const FieldLink&) = delete;

  // The data source must outlive the binding, or be unbound first (nullptr).
  void setDataSource(DataSource* source);
  DataSource* dataSource() const { return source_; }
  void setFieldName(std::string name);
  const std::string& fieldName() const { return fieldName_; }

  CachedDataSet* dataSet() const;
  // The bound field of the open dataset; nullptr while closed, unbound or missing.
  Field* field() const { return field_; }
  // The dataset is in Edit or Insert state.
  bool editing() const;
  // Makes the record editable for the editor: true when the dataset is (now) in Edit or
  // Insert state. In Browse it calls edit() when the data source's autoEdit allows (an
  // empty dataset inserts); an error goes to the general error handler.
  bool edit();

  // The editor's text changed; a change unless the link itself put the text there.
  void controlTextChanged();
  // The editor's text differs from the field and is not yet written.
  bool modified() const { return modified_; }
  // Shows the field again; a changed text is forgotten.
  void reset();
  // Writes a changed text into the field (entering Edit state when needed and allowed;
  // when that is not possible the field is shown again). DbError when the field refuses
  // the text, which then stays in the editor.
  void updateRecord();
  // Enter in the editor: writes a changed text; a refused one is shown in a message, its
  // text selected. False when refused (the key then stops there).
  bool commitOnEnter();

  // Focus rules. focusIn: true when the editor is entered from another control (not when
  // the focus comes back from a box or menu, nor when given back while leaving).
  bool focusIn();
  // focusOut: the editor is left for another control: its text is written, then `left`
  // runs (the screen's exit handler). A refused text keeps the focus in the editor and
  // shows the field's message; `left` does not run then.
  void focusOut(Qt::FocusReason reason, const std::function<void()>& left);
  bool focused() const { return focused_; }

 private:
  void onEvent(const DataEvent& event);
  void resolve();
  void show();

  FieldControl& control_;
  DataSource* source_ = nullptr;
  int subscription_ = 0;
  std::string fieldName_;
  Field* field_ = nullptr;
  bool modified_ = false;
  bool loading_ = false;
  bool focused_ = false;  // entered and not yet left (a box over the window keeps it)
  bool leaving_ = false;  // inside focusOut: a focus given back is no new entry
};
