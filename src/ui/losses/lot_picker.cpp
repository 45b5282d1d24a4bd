/*
 * Sets up the lot list with three columns over the loss panel, and gives the lot selection access
 * to the panel's component, lot and supplier edits. Its buttons only emit takeRequested and
 * giveUpRequested. The grid is bound to the lots data source only between ShowLotChoices and
 * HideLotChoices.
 */
#include "ui/losses/lot_picker.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "store/data_module.h"
#include "ui/losses/entry_panel.h"
#include "ui/widgets/db_edit.h"
#include "ui/widgets/db_grid.h"
#include "ui/widgets/qt_text.h"
#include "ui/widgets/widget_support.h"

LotPicker::LotPicker(LossEntryPanel& panel, DataModule& dm)
    : PickerFrame(panel, "PainelCompras", "Panel2", "Op\347\365es mais pr\363ximas"), dm_(dm) {
  titleBar->setGeometry(2, 2, 509, 24);
  grid->setObjectName(QStringLiteral("GradeCompra"));
  useLargeGridFont();
  grid->setColumns({{"LOTE", " Lote", 107}, {"FORNECEDOR", " Fornecedor", 275}, {"VALIDADE", " Validade", 80}});
  grid->setGeometry(8, 32, 497, 320);
  makeInstructionLine(QStringLiteral("Tecle  ENTER  para confirmar ou   ESC   para cancelar"));
  instructionLine->setAlignment(Qt::AlignCenter);
  instructionLine->setGeometry(8, 358, 497, 18);
  enterButton = makeHintedButton("BotEnter", "Enter", "Confirmar", QRect(150, 382, 89, 27));
  cancelButton = makeHintedButton("BotCancel", "Esc", "Cancelar", QRect(274, 382, 89, 27));

  // Enter in the grid only moves on to "Enter"; a second Enter takes the lot.
  connect(grid, &DBGrid::keyPressed, this, [this](QKeyEvent* event, bool* swallow) {
    // A key that an earlier handler has already swallowed is left alone.
    if (!IsEnterKey(event) || *swallow) return;
    *swallow = true;
    FocusIfPossible(enterButton);
  });
  // The buttons only emit signals; what a take or a give-up does is decided by whoever connects to
  // them.
  connect(enterButton, &QPushButton::clicked, this, &LotPicker::takeRequested);
  connect(cancelButton, &QPushButton::clicked, this, &LotPicker::giveUpRequested);
}

// These read and write the loss panel's edits, not anything in this frame.
std::string LotPicker::ComponentEditText() { return FromQString(panel().componentEdit->text()); }

std::string LotPicker::LotEditText() { return FromQString(panel().lotEdit->text()); }

void LotPicker::SetLotEditText(const std::string& text) { panel().lotEdit->setText(ToQString(text)); }

void LotPicker::SetSupplierEditText(const std::string& text) { panel().supplierEdit->setText(ToQString(text)); }

void LotPicker::ShowLotChoices() {
  // The grid follows EstLote only while the list is shown.
  grid->setDataSource(&dm_.lots.source());
  // The frame opens at a fixed rectangle, with the grid as the control to focus.
  openAt(QRect(141, 94, 513, 417), grid);
}

void LotPicker::HideLotChoices() {
  closePanel();
  // The source is cleared only after the panel is closed.
  grid->setDataSource(nullptr);
}

// The focus moves only if the supplier edit can take it.
void LotPicker::FocusSupplierEdit() { FocusIfPossible(panel().supplierEdit); }
