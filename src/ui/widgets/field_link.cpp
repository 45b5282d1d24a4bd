/*
 * Keeps one editor and one field in step through the data source's events and the editor's focus.
 * setDataSource, setFieldName and the open, close and layout events find the field anew and show
 * it; moves and record changes only show it again; UpdateRecord writes the pending text. modified_
 * marks typed text not yet written, loading_ marks text the link puts in itself so
 * controlTextChanged ignores it, and focused_ with leaving_ keeps focusIn from reporting a focus
 * handed back during focusOut.
 */
#include "ui/widgets/field_link.h"

#include <exception>

#include "db/cached_dataset.h"
#include "db/data_source.h"
#include "db/field.h"
#include "platform/error_handler.h"
#include "platform/messages.h"
#include "ui/widgets/widget_support.h"

FieldLink::~FieldLink() {
  // Stops the source from calling a lambda that holds this destroyed link.
  if (source_) source_->unsubscribe(subscription_);
}

void FieldLink::setDataSource(DataSource* source) {
  if (source == source_) return;
  if (source_) source_->unsubscribe(subscription_);
  source_ = source;
  subscription_ = source_ ? source_->subscribe([this](const DataEvent& event) { onEvent(event); }) : 0;
  resolve();
  reset();
}

void FieldLink::setFieldName(std::string name) {
  fieldName_ = std::move(name);
  resolve();
  reset();
}

CachedDataSet* FieldLink::dataSet() const { return source_ ? source_->dataSet() : nullptr; }

bool FieldLink::editing() const {
  CachedDataSet* data = dataSet();
  return data && (data->state() == DataSetState::Edit || data->state() == DataSetState::Insert);
}

bool FieldLink::edit() {
  CachedDataSet* data = dataSet();
  if (!data || !data->active() || !field_) return false;
  if (editing()) return true;
  if (!source_->autoEdit) return false;
  // Entering Edit state shows the record again; a text the screen or the user put in the
  // editor before (the motive box empties itself before a key) is kept.
  const bool pending = modified_;
  const QString text = control_.controlText();
  try {
    data->edit();
  } catch (const std::exception& error) {
    HandleError(error);
    return false;
  }
  // edit() may leave the dataset in Browse without throwing; the text then stays unwritten.
  if (!editing()) return false;
  if (pending) {
    if (control_.controlText() != text) {
      loading_ = true;
      control_.showControlText(text);
      loading_ = false;
    }
    modified_ = true;
  }
  return true;
}

void FieldLink::resolve() {
  Field* found = nullptr;
  CachedDataSet* data = dataSet();
  if (data && data->active() && !fieldName_.empty()) {
    found = data->findField(fieldName_);
    // A field with a negative index is treated as not found.
    if (found && found->index() < 0) found = nullptr;
  }
  field_ = found;
  control_.fieldBound(field_);
}

void FieldLink::show() {
  QString text;
  if (field_) {
    try {
      text = control_.fieldText(*field_, focused_);
    } catch (const std::exception&) {
      // a field that cannot be read shows nothing
    }
  }
  // An unchanged text is left alone, so the cursor stays where the user put it.
  if (text != control_.controlText()) {
    loading_ = true;
    control_.showControlText(text);
    loading_ = false;
  }
}

void FieldLink::controlTextChanged() {
  // showControlText can raise this notification; loading_ keeps that from counting as a change.
  if (!loading_) modified_ = true;
}

void FieldLink::reset() {
  show();
  modified_ = false;
}

void FieldLink::updateRecord() {
  if (!modified_) return;
  // Read before edit(), whose events may show the field again in the editor.
  const QString pending = control_.controlText();
  if (!edit() || !field_) {
    // The dataset cannot be made editable, so the typed text is dropped and the field shown.
    reset();
    return;
  }
  try {
    control_.writeField(*field_, pending);
  } catch (...) {
    // If the editor was changed during the refused write, the rejected text is put back, and the
    // change stays pending before the error goes on to the caller.
    if (control_.controlText() != pending) {
      loading_ = true;
      control_.showControlText(pending);
      loading_ = false;
    }
    modified_ = true;
    throw;
  }
  modified_ = false;
}

bool FieldLink::commitOnEnter() {
  try {
    updateRecord();
    return true;
  } catch (const std::exception& error) {
    // The refused text is selected, ready to be typed over.
    control_.selectControlText();
    ShowMessage(error.what());
    return false;
  }
}

bool FieldLink::focusIn() {
  if (focused_) return false;
  focused_ = true;
  if (!modified_) show();
  // A focus handed back while `left` runs in focusOut arrives with focused_ cleared and leaving_
  // set, so it counts as no new entry.
  return !leaving_;
}

void FieldLink::focusOut(Qt::FocusReason reason, const std::function<void()>& left) {
  // Otherwise focused_ stays set, so the next focusIn returns false.
  if (!focused_ || !LeavesControl(reason)) return;
  leaving_ = true;
  try {
    updateRecord();
  } catch (const std::exception& error) {
    // focused_ stays true: the editor keeps the focus and was never left.
    control_.takeFocusBack();
    leaving_ = false;
    ShowMessage(error.what());
    return;
  }
  focused_ = false;
  if (!modified_) show();
  RunHandler(left);
  leaving_ = false;
}

void FieldLink::onEvent(const DataEvent& event) {
  switch (event.kind) {
    case DataChange::Opened:
    case DataChange::Closed:
    case DataChange::LayoutChanged:
      resolve();
      reset();
      break;
    case DataChange::Moved:
    case DataChange::RowInserted:
    case DataChange::StateChanged:
    case DataChange::RowRemoved:
    case DataChange::RecordChanged:
      reset();
      break;
    case DataChange::FieldChanged:
      if (field_ && event.field == field_->index()) reset();
      break;
    case DataChange::UpdateRecord:
      // Runs when the data source asks for pending text before a post; a refused text throws out
      // of onEvent to that caller.
      updateRecord();
      break;
  }
}
