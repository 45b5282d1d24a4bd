/*
 * A pop-up list of suppliers for the loss panel. The grid is attached to dm's supplier source only
 * while the list is shown. The "Enter" and "Esc" buttons sit in two blank gaps of a centred
 * instruction line, both measured with the line's font metrics. Enter in the grid or a click on
 * "Enter" emits acceptRequested, and "Esc" emits giveUpRequested. Reading and writing the supplier
 * text go through the loss panel's supplier edit.
 */
#include "ui/losses/supplier_picker.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "store/data_module.h"
#include "data/supplier_selection.h"
#include "ui/losses/entry_panel.h"
#include "ui/widgets/db_combo_box.h"
#include "ui/widgets/db_edit.h"
#include "ui/widgets/db_grid.h"
#include "ui/widgets/qt_text.h"
#include "ui/widgets/widget_support.h"

namespace {

// The instruction line with two gaps, one for each button.
constexpr char kBefore[] = "Tecle ";
constexpr char kGap[] = "              ";  // with the blanks around it, 16
constexpr char kBetween[] = " para confirmar ou ";
constexpr char kAfter[] = " para cancelar";

}  // namespace

SupplierPicker::SupplierPicker(LossEntryPanel& panel, DataModule& dm)
    : PickerFrame(panel, "PainelCliProcura", "Panel14", "Rela\347\343o de Fornecedores"), dm_(dm) {
  titleBar->setGeometry(2, 2, 539, 24);
  grid->setObjectName(QStringLiteral("GradeClientes"));
  useLargeGridFont();
  // The two columns, 230 + 259 = 489 px, fit inside the 527 px grid.
  grid->setColumns({{"NOMEFANTASIA", "Fornecedor", 230}, {"NOME", "Raz\343o Social", 259}});
  grid->setRowSelect(false);  // a cell cursor, on the first column when the list opens
  grid->setGeometry(8, 32, 527, 290);

  // The line is centred under the grid; the buttons stand in its two gaps.
  const QString line = QString::fromLatin1(kBefore) + kGap + kBetween + kGap + kAfter;
  makeInstructionLine(line);
  const QFontMetrics metrics(instructionLine->font());
  const int lineTop = 336, lineWidth = metrics.horizontalAdvance(line);
  // The line is centred over the grid's 527 px. For example, a 400 px line starts at 8 + (527 -
  // 400) / 2 = 71.
  const int lineLeft = 8 + (527 - lineWidth) / 2;
  instructionLine->setGeometry(lineLeft, lineTop, lineWidth + 2, 27);
  const int gapWidth = metrics.horizontalAdvance(QString::fromLatin1(kGap));
  const int firstGap = lineLeft + metrics.horizontalAdvance(QString::fromLatin1(kBefore));
  // Each gap's left edge is the measured width of the whole text before it, measured as one string
  // so that any spacing between the parts is included.
  const int secondGap =
      lineLeft + metrics.horizontalAdvance(QString::fromLatin1(kBefore) + kGap + kBetween);
  enterButton = makeHintedButton("BotCliEnter", "Enter", "Confirmar", QRect(firstGap, lineTop, gapWidth, 27));
  cancelButton = makeHintedButton("BotCliCancProc", "Esc", "Cancelar", QRect(secondGap, lineTop, gapWidth, 27));

  connect(grid, &DBGrid::keyPressed, this, [this](QKeyEvent* event, bool* swallow) {
    // If an earlier handler already swallowed the key, this hook stays out.
    if (!IsEnterKey(event) || *swallow) return;
    *swallow = true;
    emit acceptRequested();
  });
  connect(enterButton, &QPushButton::clicked, this, &SupplierPicker::acceptRequested);
  connect(cancelButton, &QPushButton::clicked, this, &SupplierPicker::giveUpRequested);
}

std::string SupplierPicker::SupplierEditText() { return FromQString(panel().supplierEdit->text()); }

void SupplierPicker::SetSupplierEditText(const std::string& text) { panel().supplierEdit->setText(ToQString(text)); }

void SupplierPicker::ShowSupplierChoices() {
  // The grid follows Forneced only while the list is shown.
  grid->setDataSource(&dm_.suppliers.source());
  // The grid gets the focus when it can take it; otherwise the frame takes it.
  openAt(QRect(40, 55, 543, 377), grid);
  const int row = grid->currentRow();
  // The current row is reselected on column 0, so the cell cursor starts on the first column. When
  // there is no current row (-1), nothing is selected.
  if (row >= 0) grid->setCurrentIndex(grid->model()->index(row, 0));
}

void SupplierPicker::HideSupplierChoices() {
  closePanel();
  // The grid is detached only after the panel is hidden.
  grid->setDataSource(nullptr);
}

// A motive box that is disabled, hidden or unfocusable is left alone.
void SupplierPicker::FocusMotiveBox() { FocusIfPossible(panel().motiveBox); }
