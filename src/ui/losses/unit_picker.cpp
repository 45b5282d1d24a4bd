/*
 * Builds the unit picker over the loss panel and lets the caller drive the loss screen's unit
 * edit, quantity edit and quantity hint through the LossUnitsView calls. The constructor lays out
 * the title, three instruction labels, a one-column grid on dm's units and two buttons. Each
 * button only emits confirmRequested or leaveRequested and decides nothing itself. ShowUnitPicker
 * opens the frame with its grid. HideUnitPicker moves the keyboard to the lot edit before closing.
 */
#include "ui/losses/unit_picker.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include "store/data_module.h"
#include "ui/losses/entry_panel.h"
#include "ui/widgets/db_edit.h"
#include "ui/widgets/db_grid.h"
#include "ui/widgets/qt_text.h"
#include "ui/widgets/widget_support.h"

namespace {

// The constructor takes only this rectangle's size, 217 by 356; ShowUnitPicker hands the whole
// rectangle to openAt.
const QRect kUnitListPlace(112, 45, 217, 356);
// The hint is moved here on every showing, so it appears at the same point wherever it stood
// before.
const QPoint kHintPlace(389, 179);

}  // namespace

UnitPicker::UnitPicker(LossEntryPanel& panel, DataModule& dm)
    : PickerFrame(panel, "PainelOpUnidades", "Panel54", "Unidades Existentes") {
  resize(kUnitListPlace.size());
  titleBar->setGeometry(4, 4, 209, 22);
  makeLabel("Label239", "Selecione", QRect(8, 32, 201, 16))->setAlignment(Qt::AlignCenter);
  makeLabel("Label240", "a unidade", QRect(8, 48, 201, 16))->setAlignment(Qt::AlignCenter);
  makeLabel("Label241", "desejada.", QRect(8, 64, 201, 16))->setAlignment(Qt::AlignCenter);
  grid->setObjectName(QStringLiteral("GradeOpUnidades"));
  grid->setColumns({{"UNIDADE", "Unidade", 120}});
  grid->setGeometry(40, 86, 137, 196);
  grid->setDataSource(&dm.units.source());
  // The buttons stand in the blanks of the two lines.
  makeLabel("Label237", "Tecle  ENTER  para confirmar ", QRect(8, 292, 201, 20));
  makeLabel("Label238", "Tecle            para abandonar", QRect(8, 322, 201, 20));
  // Both buttons overlap the instruction labels above, in the gaps of their text.
  enterButton = makeButton("BotEnterUnidades", "Enter", QRect(158, 288, 50, 26));
  cancelButton = makeButton("BotEscUnidades", "Esc", QRect(46, 318, 44, 26));
  // Raised because the labels were made first and would otherwise be drawn over the buttons.
  enterButton->raise();
  cancelButton->raise();
  letGridPressButtons();
  connect(enterButton, &QPushButton::clicked, this, &UnitPicker::confirmRequested);
  connect(cancelButton, &QPushButton::clicked, this, &UnitPicker::leaveRequested);
}

std::string UnitPicker::UnitEditText() { return FromQString(panel().unitEdit->text()); }

void UnitPicker::SetUnitEditText(const std::string& text) { panel().unitEdit->setText(ToQString(text)); }

std::string UnitPicker::QuantityEditText() { return FromQString(panel().quantityEdit->text()); }

void UnitPicker::FocusQuantityEdit() {
  DBEdit* edit = panel().quantityEdit;
  // Focus goes to the quantity edit only if it can take it; a disabled edit, or one hidden within
  // the window, leaves the focus where it is.
  if (edit->isEnabled() && edit->isVisibleTo(window())) edit->setFocus(Qt::OtherFocusReason);
}

void UnitPicker::ShowQuantityHint(const std::string& text) {
  panel().quantityHintLabel->setText(ToQString(text));
  // The accessible name is copied from the label after setText, so assistive technology reads the
  // same text that is shown.
  panel().quantityHint->setAccessibleName(panel().quantityHintLabel->text());
  panel().quantityHint->move(kHintPlace);
  panel().quantityHint->show();
  panel().quantityHint->raise();
}

void UnitPicker::HideQuantityHint() { panel().quantityHint->hide(); }

void UnitPicker::ShowUnitPicker() { openAt(kUnitListPlace, grid); }

void UnitPicker::HideUnitPicker() {
  // The keyboard goes on where the entry goes on after quantity and unit, the lot, and not
  // to whatever control follows the list's grid.
  if (isAncestorOf(QApplication::focusWidget())) FocusIfPossible(panel().lotEdit);
  closePanel();
}
