/*
 * Builds the choice list of component names as a picker frame over the loss panel and serves as
 * the component look-up's view of that panel. The constructor lays out a title bar, a grid on the
 * data module's component-names source, an instruction line and the Enter and Esc buttons, whose
 * clicks become takeRequested and leaveRequested. The look-up reads the component, lot, supplier
 * and DCB fields of the panel through this class. ShowChoiceList opens the frame at
 * kComponentListPlace, and CloseChoiceList gives the screen back to the panel.
 */
#include "ui/losses/component_picker.h"

#include <QLabel>
#include <QPushButton>

#include "store/data_module.h"
#include "ui/losses/entry_panel.h"
#include "ui/widgets/db_edit.h"
#include "ui/widgets/db_grid.h"
#include "ui/widgets/qt_text.h"
#include "ui/widgets/widget_support.h"

namespace {

const QRect kComponentListPlace(144, 12, 470, 317);

}  // namespace

ComponentPicker::ComponentPicker(LossEntryPanel& panel, DataModule& dm)
    : PickerFrame(panel, "PainelOpPerdas", "Panel53", "Op\347\365es mais pr\363ximas") {
  resize(kComponentListPlace.size());
  titleBar->setGeometry(4, 4, 462, 22);
  grid->setObjectName(QStringLiteral("GradeOpPerdas"));
  grid->setGeometry(4, 30, 462, 240);
  grid->setDataSource(&dm.components.namesSource());  // every column of the list, titled with its name
  instructionLine = makeLabel("Label236", "Tecle   ENTER  para confirmar ou   ESC   para cancelar", QRect(8, 280, 320, 24));
  enterButton = makeButton("BotEnterPerda", "Enter", QRect(334, 278, 62, 28));
  cancelButton = makeButton("BotEscPerdas", "Esc", QRect(402, 278, 62, 28));
  letGridPressButtons();
  connect(enterButton, &QPushButton::clicked, this, &ComponentPicker::takeRequested);
  connect(cancelButton, &QPushButton::clicked, this, &ComponentPicker::leaveRequested);
}

std::string ComponentPicker::ComponentEditText() { return FromQString(panel().componentEdit->text()); }

std::string ComponentPicker::LotEditText() { return FromQString(panel().lotEdit->text()); }

std::string ComponentPicker::SupplierEditText() { return FromQString(panel().supplierEdit->text()); }

std::string ComponentPicker::DcbEditText() { return FromQString(panel().dcbEdit->text()); }

void ComponentPicker::ShowChoiceList() {
  openAt(kComponentListPlace, grid);
  const int row = grid->currentRow();
  // Re-selects column 0 of the grid's current row; a row of -1 (no current row) is left alone.
  if (row >= 0) grid->setCurrentIndex(grid->model()->index(row, 0));
}

void ComponentPicker::CloseChoiceList() {
  // Only an enabled component field gets the focus back; the main buttons come back on either way.
  if (panel().componentEdit->isEnabled()) panel().componentEdit->setFocus(Qt::OtherFocusReason);
  EnableMainButtons();
  closePanel();
}
