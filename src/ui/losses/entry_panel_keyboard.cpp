// The loss panel's keyboard flow: Enter moves on in tab order, the motive box's typing and
// check, and the return from "Responsável" to the date.
#include <QKeyEvent>

#include "db/cached_dataset.h"
#include "db/data_source.h"
#include "platform/messages.h"
#include "ui/losses/entry_panel.h"
#include "ui/widgets/db_combo_box.h"
#include "ui/widgets/db_date_edit.h"
#include "ui/widgets/db_edit.h"
#include "ui/widgets/focus_chain.h"
#include "ui/widgets/widget_support.h"

namespace {

// Puts the box's record in Edit state as typing would, so that a text emptied now is not
// replaced by the record's when the typed key starts the edit. False when it cannot be.
bool StartEditing(DBComboBox& box) {
  DataSource* source = box.dataSource();
  CachedDataSet* data = source ? source->dataSet() : nullptr;
  if (!data || !data->active() || !box.field() || box.isReadOnly()) return false;
  if (data->state() == DataSetState::Edit || data->state() == DataSetState::Insert) return true;
  if (!source->autoEdit) return false;
  data->edit();
  return data->state() == DataSetState::Edit || data->state() == DataSetState::Insert;
}

}  // namespace

void LossEntryPanel::wireKeyboard() {
  // DBEditDataKeyPress, DBEditComponenteKeyPress, DBEdit67KeyPress (also for DBEdit2, DBEdit3
  // and DBEdit9), DBEditLoteCKeyPress, DBEdit1KeyPress, DBEdit4KeyPress, DBEditUnidadeKeyPress.
  for (DBEdit* edit : {static_cast<DBEdit*>(DBEditData), DBEditComponente, DBEdit67, DBEditLoteC, DBEdit1, DBEdit4,
                       DBEditUnidade, DBEdit2, DBEdit3, DBEdit9}) {
    connect(edit, &DBEdit::keyPressed, this, [edit](QKeyEvent* event, bool* swallow) {
      if (!IsEnterKey(event) || *swallow) return;
      *swallow = true;
      FocusNextInTabOrder(edit);
    });
  }
  // DBComboBox2KeyPress.
  connect(DBComboBox2, &DBComboBox::keyPressed, this, [this](QKeyEvent* event, bool* swallow) {
    if (!IsEnterKey(event) || *swallow) return;
    *swallow = true;
    FocusNextInTabOrder(DBComboBox2);
  });
  connect(DBComboBox1, &DBComboBox::keyPressed, this,
          [this](QKeyEvent* event, bool* swallow) { DBComboBox1KeyPress(event, swallow); });
  connect(DBComboBox1, &DBComboBox::focusLeft, this, [this] { DBComboBox1Exit(); });
  connect(DBEdit3, &DBEdit::focusLeft, this, [this] { DBEdit3Exit(); });
  connect(DBEdit9, &DBEdit::focusLeft, this, [this] { DBEdit3Exit(); });
}

void LossEntryPanel::DBComboBox1KeyPress(QKeyEvent* event, bool* swallow) {
  if (*swallow) return;
  if (IsEnterKey(event)) {
    *swallow = true;
    FocusNextInTabOrder(DBComboBox1);
    return;
  }
  // Every typed character starts a new search of the list from an empty text. Keys that
  // type nothing (arrows, F4) keep their meaning, and Esc is the window's.
  if (event->text().isEmpty() || event->key() == Qt::Key_Escape) return;
  if (!StartEditing(*DBComboBox1)) return;
  DBComboBox1->setText(QString());
}

void LossEntryPanel::DBComboBox1Exit() {
  if (!DBComboBox1->text().isEmpty()) return;
  ShowMessage("Favor especificar o motivo da perda.");
  DBComboBox1->setFocus(Qt::OtherFocusReason);
}

void LossEntryPanel::DBEdit3Exit() {
  // Whatever took the focus from "Responsável", the next field is the date.
  if (DBEditData->isEnabled() && DBEditData->isVisibleTo(window())) DBEditData->setFocus(Qt::TabFocusReason);
}
