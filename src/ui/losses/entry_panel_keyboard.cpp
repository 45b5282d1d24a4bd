// The loss panel's keyboard flow: Enter moves on in tab order, the motive box's typing and
// check, the return from "Responsável" to the date, Alt+U to the unit and F9 to the report.
#include <QKeyEvent>
#include <QPushButton>
#include <QShortcut>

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
  // DBEditDataKeyPress, DBEditComponenteKeyPress, DBEdit67KeyPress (also for justificationEdit, responsibleEdit
  // and storeCnpjEdit), DBEditLoteCKeyPress, DBEdit1KeyPress, DBEdit4KeyPress, DBEditUnidadeKeyPress.
  for (DBEdit* edit : {static_cast<DBEdit*>(dateEdit), componentEdit, quantityEdit, lotEdit, supplierEdit, dcbEdit,
                       unitEdit, justificationEdit, responsibleEdit, storeCnpjEdit}) {
    connect(edit, &DBEdit::keyPressed, this, [edit](QKeyEvent* event, bool* swallow) {
      if (!IsEnterKey(event) || *swallow) return;
      *swallow = true;
      FocusNextInTabOrder(edit);
    });
  }
  // DBComboBox2KeyPress.
  connect(locationBox, &DBComboBox::keyPressed, this, [this](QKeyEvent* event, bool* swallow) {
    if (!IsEnterKey(event) || *swallow) return;
    *swallow = true;
    FocusNextInTabOrder(locationBox);
  });
  connect(motiveBox, &DBComboBox::keyPressed, this,
          [this](QKeyEvent* event, bool* swallow) { motiveKeyPressed(event, swallow); });
  connect(motiveBox, &DBComboBox::focusLeft, this, [this] { motiveLeft(); });
  connect(responsibleEdit, &DBEdit::focusLeft, this, [this] { responsibleLeft(); });
  connect(storeCnpjEdit, &DBEdit::focusLeft, this, [this] { responsibleLeft(); });

  // The unit has no tab stop, so Enter and Tab pass it by; without a way there a loss in
  // another unit than the component's could not be typed without the mouse. Alt+U goes there
  // with the unit selected: typing replaces it, and a unit not in the list opens the list.
  auto* toUnit = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_U), this);
  toUnit->setObjectName(QStringLiteral("AtalhoUnidade"));
  toUnit->setContext(Qt::WidgetWithChildrenShortcut);
  unitEdit->setAccessibleDescription(QStringLiteral("Alt+U"));
  connect(toUnit, &QShortcut::activated, this, [this] {
    // Not while a list, the search or the write-down holds the screen (the main buttons are off).
    if (!exitButton->isEnabled() || !unitEdit->isEnabled() || !unitEdit->isVisibleTo(window())) return;
    unitEdit->setFocus(Qt::ShortcutFocusReason);
  });

  // F9 opens the losses report, as "Pesquisa" opens the search: not while a list, the
  // search or the write-down holds the screen (the search has an F9 of its own).
  reportShortcut_ = new QShortcut(QKeySequence(Qt::Key_F9), this);
  reportShortcut_->setObjectName(QStringLiteral("AtalhoRelatorio"));
  reportShortcut_->setContext(Qt::WidgetWithChildrenShortcut);
  connect(reportShortcut_, &QShortcut::activated, this, [this] {
    if (exitButton->isEnabled() && isVisible()) emit reportRequested();
  });
}

void LossEntryPanel::motiveKeyPressed(QKeyEvent* event, bool* swallow) {
  if (*swallow) return;
  if (IsEnterKey(event)) {
    *swallow = true;
    FocusNextInTabOrder(motiveBox);
    return;
  }
  // Every typed character starts a new search of the list from an empty text. Keys that
  // type nothing (arrows, F4) keep their meaning, and Esc is the window's.
  if (event->text().isEmpty() || event->key() == Qt::Key_Escape) return;
  if (!StartEditing(*motiveBox)) return;
  motiveBox->setText(QString());
}

void LossEntryPanel::motiveLeft() {
  if (!motiveBox->text().isEmpty()) return;
  ShowMessage("Favor especificar o motivo da perda.");
  motiveBox->setFocus(Qt::OtherFocusReason);
}

void LossEntryPanel::responsibleLeft() {
  // Whatever took the focus from "Responsável", the next field is the date.
  if (dateEdit->isEnabled() && dateEdit->isVisibleTo(window())) dateEdit->setFocus(Qt::TabFocusReason);
}
