// The loss panel: binding to the loss list, the main buttons, the table, the exit, the
// screen colour, the location list and what the loss rules read from the screen.
#include "ui/losses/entry_panel.h"

#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>

#include "data/UDM.h"
#include "data/loss_rules.h"
#include "ui/losses/screen_color.h"
#include "ui/widgets/db_combo_box.h"
#include "ui/widgets/db_date_edit.h"
#include "ui/widgets/db_edit.h"
#include "ui/widgets/db_grid.h"
#include "ui/widgets/db_navigator.h"
#include "ui/widgets/qt_text.h"
#include "ui/widgets/widget_support.h"

LossEntryPanel::LossEntryPanel(QWidget* parent) : QFrame(parent) {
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
  bindData();
  if (parent) {
    parent->installEventFilter(this);
    fillParent();
  }
}

LossEntryPanel::~LossEntryPanel() { unbindData(); }

void LossEntryPanel::bindData() {
  if (!DM || boundDm_ == DM) return;
  setFieldSource(&DM->DS_Perdas);
  boundDm_ = DM;
  followInTable();
}

void LossEntryPanel::unbindData() {
  // A data module already gone took its data sources with it: nothing left to leave.
  if (!boundDm_ || boundDm_ != DM) return;
  setFieldSource(nullptr);
  TabelaPerdas->setDataSource(nullptr);
  boundDm_ = nullptr;
}

// Every field and the navigator show the current loss of `source` (nullptr: none).
void LossEntryPanel::setFieldSource(DataSource* source) {
  for (DBEdit* edit : {static_cast<DBEdit*>(DBEditData), DBEditComponente, DBEdit67, DBEditUnidade, DBEditLoteC,
                       DBEdit1, DBEdit4, DBEdit2, DBEdit3, DBEdit7, DBEdit8, DBEdit9})
    edit->setDataSource(source);
  DBComboBox2->setDataSource(source);
  DBComboBox1->setDataSource(source);
  DBNavigator5->setDataSource(source);
}

void LossEntryPanel::followInTable() {
  // Only a table on screen follows the list: a hidden one has nothing to keep in step.
  DataSource* source = boundDm_ && TabelaPerdas->isVisible() ? &boundDm_->DS_Perdas : nullptr;
  if (TabelaPerdas->dataSource() != source) TabelaPerdas->setDataSource(source);
}

void LossEntryPanel::showEvent(QShowEvent* event) {
  bindData();  // a data module created after the panel
  QFrame::showEvent(event);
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
  BotSairPerdas->setEnabled(false);
  BotTabPerdas->setEnabled(false);
  BotPesquisaPerdas->setEnabled(false);
}

void LossEntryPanel::EnableMainButtons() {
  BotSairPerdas->setEnabled(true);
  BotTabPerdas->setEnabled(true);
  BotPesquisaPerdas->setEnabled(true);
}

void LossEntryPanel::SetScreenColor(int color) {
  const QColor screen = ScreenColor(color);
  QPalette own = palette();
  own.setColor(QPalette::Window, screen);
  setPalette(own);
  setAutoFillBackground(true);
  QPalette unit = DBEditUnidade->palette();
  unit.setColor(QPalette::Base, screen);
  unit.setColor(QPalette::Window, screen);
  DBEditUnidade->setPalette(unit);
}

void LossEntryPanel::SetLocations(const std::vector<std::string>& locations) {
  DBComboBox2->setItems(locations);
  // The first location shows until the list opens and the box shows the loss's own.
  if (!locations.empty() && !DBComboBox2->field()) {
    const QSignalBlocker quiet(DBComboBox2->lineEdit());
    DBComboBox2->setCurrentIndex(0);
  }
}

std::string LossEntryPanel::DateEditText() { return FromQString(DBEditData->text()); }

std::string LossEntryPanel::ComponentEditText() { return FromQString(DBEditComponente->text()); }

void LossEntryPanel::FocusDateEdit() {
  if (DBEditData->isEnabled() && DBEditData->isVisibleTo(window())) DBEditData->setFocus(Qt::OtherFocusReason);
}

void LossEntryPanel::BotSairPerdasClick() {
  RunHandler([this] {
    if (LeaveLosses()) emit exitConfirmed();
  });
}

void LossEntryPanel::BotTabPerdasClick() {
  if (!TabelaPerdas->isHidden()) {
    BotTabPerdas->setText(QStringLiteral("Tabela"));
    BotTabPerdas->setAccessibleName(BotTabPerdas->text());
    TabelaPerdas->hide();
    return;
  }
  BotTabPerdas->setText(QStringLiteral("Fechar Tabela"));
  BotTabPerdas->setAccessibleName(BotTabPerdas->text());
  TabelaPerdas->setGeometry(9, 74, 760, 478);
  TabelaPerdas->raise();
  TabelaPerdas->show();
}
