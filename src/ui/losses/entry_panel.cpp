// The loss panel: binding to the loss list, the main buttons, the table, the exit, the
// screen colour, the location list and what the loss rules read from the screen.
#include "ui/losses/entry_panel.h"

#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QToolButton>

#include "store/data_module.h"
#include "data/loss_rules.h"
#include "ui/losses/screen_color.h"
#include "ui/widgets/db_combo_box.h"
#include "ui/widgets/db_date_edit.h"
#include "ui/widgets/db_edit.h"
#include "ui/widgets/db_grid.h"
#include "ui/widgets/db_navigator.h"
#include "ui/widgets/qt_text.h"
#include "ui/widgets/widget_support.h"

LossEntryPanel::LossEntryPanel(DataModule& dm, QWidget* parent) : QFrame(parent), dm_(dm) {
  setObjectName(QStringLiteral("PainelPerdas"));
  setAccessibleName(QStringLiteral("Cadastro de Perdas"));
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setLineWidth(1);
  resize(806, 600);
  buildFields();
  buildTopRow();
  buildOtherParts();
  wireKeyboard();
  wireContextHelp();
  setFieldSource(&dm_.losses.source());
  followInTable();
  if (parent) {
    parent->installEventFilter(this);
    fillParent();
  }
}

LossEntryPanel::~LossEntryPanel() {
  setFieldSource(nullptr);
  lossTable->setDataSource(nullptr);
}

// Every field and the navigator show the current loss of `source` (nullptr: none).
void LossEntryPanel::setFieldSource(DataSource* source) {
  for (DBEdit* edit : {static_cast<DBEdit*>(dateEdit), componentEdit, quantityEdit, unitEdit, lotEdit,
                       supplierEdit, dcbEdit, justificationEdit, responsibleEdit, stationEdit, codeEdit, storeCnpjEdit})
    edit->setDataSource(source);
  locationBox->setDataSource(source);
  motiveBox->setDataSource(source);
  navigator->setDataSource(source);
}

void LossEntryPanel::followInTable() {
  // Only a table on screen follows the list: a hidden one has nothing to keep in step.
  DataSource* source = lossTable->isVisible() ? &dm_.losses.source() : nullptr;
  if (lossTable->dataSource() != source) lossTable->setDataSource(source);
}

void LossEntryPanel::fillParent() {
  QWidget* window = parentWidget();
  if (!window || filling_ || geometry() == window->rect()) return;
  filling_ = true;
  setGeometry(window->rect());
  filling_ = false;
}

void LossEntryPanel::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  fillParent();
}

void LossEntryPanel::moveEvent(QMoveEvent* event) {
  QFrame::moveEvent(event);
  fillParent();
}

void LossEntryPanel::DisableMainButtons() {
  exitButton->setEnabled(false);
  tableButton->setEnabled(false);
  searchButton->setEnabled(false);
  if (reportShortcut_) reportShortcut_->setEnabled(false);  // F9 is the pop-up's own meanwhile
}

void LossEntryPanel::EnableMainButtons() {
  exitButton->setEnabled(true);
  tableButton->setEnabled(true);
  searchButton->setEnabled(true);
  if (reportShortcut_) reportShortcut_->setEnabled(true);
}

void LossEntryPanel::SetScreenColor(int color) {
  const QColor screen = ScreenColor(color);
  QPalette own = palette();
  own.setColor(QPalette::Window, screen);
  setPalette(own);
  setAutoFillBackground(true);
  QPalette unit = unitEdit->palette();
  unit.setColor(QPalette::Base, screen);
  unit.setColor(QPalette::Window, screen);
  unitEdit->setPalette(unit);
}

void LossEntryPanel::SetLocations(const std::vector<std::string>& locations) {
  locationBox->setItems(locations);
  // The first location shows until the list opens and the box shows the loss's own.
  if (!locations.empty() && !locationBox->field()) {
    const QSignalBlocker quiet(locationBox->lineEdit());
    locationBox->setCurrentIndex(0);
  }
}

std::string LossEntryPanel::DateEditText() { return FromQString(dateEdit->text()); }

std::string LossEntryPanel::ComponentEditText() { return FromQString(componentEdit->text()); }

void LossEntryPanel::FocusDateEdit() {
  if (dateEdit->isEnabled() && dateEdit->isVisibleTo(window())) dateEdit->setFocus(Qt::OtherFocusReason);
}

void LossEntryPanel::tableClicked() {
  if (!lossTable->isHidden()) {
    tableButton->setText(QStringLiteral("Tabela"));
    tableButton->setAccessibleName(tableButton->text());
    lossTable->hide();
    return;
  }
  tableButton->setText(QStringLiteral("Fechar Tabela"));
  tableButton->setAccessibleName(tableButton->text());
  lossTable->setGeometry(9, 74, 760, 478);
  lossTable->raise();
  lossTable->show();
}
