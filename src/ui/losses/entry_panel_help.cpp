// The loss panel's context help: a right click stores the manual subject of the control
// under the mouse, then the menu with "Ajuda" opens.
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

#include "ui/losses/entry_panel.h"
#include "ui/widgets/db_combo_box.h"
#include "ui/widgets/db_date_edit.h"
#include "ui/widgets/db_edit.h"
#include "ui/widgets/db_grid.h"
#include "ui/widgets/db_navigator.h"

namespace {

// PainelPerdasContextPopup.
const char* const kPanelSubject = "CADASTRO DE PERDAS";

}  // namespace

void LossEntryPanel::wireContextHelp() {
  // The context-popup handlers, control by control (DBEdit3ContextPopup serves storeCnpjEdit too).
  subjects_ = {
      {navigator, "NAVEGADOR"},
      {tableButton, "TABELA - Perdas"},
      {searchButton, "PESQUISA - Perdas"},
      {exitButton, "SAIR - Perdas"},
      {stationEdit, "C\xD3" "DIGO - Perdas"},
      {codeEdit, "C\xD3" "DIGO - Perdas"},
      {dateEdit, "DATA DA PERDA - Perdas"},
      {componentEdit, "PRODUTO / COMPONENTE - Perdas"},
      {quantityEdit, "QUANTIDADE - Perdas"},
      {lotEdit, "LOTE - Perdas"},
      {supplierEdit, "FORNECEDOR - Perdas"},
      {locationBox, "LOCAL - Perdas"},
      {dcbEdit, "DCB ou REGMS - Perdas"},
      {motiveBox, "MOTIVO DA PERDA - Perdas"},
      {justificationEdit, "JUSTIFICATIVA - Perdas"},
      {responsibleEdit, "RESPONS\xC1VEL - Perdas"},
      {storeCnpjEdit, "RESPONS\xC1VEL - Perdas"},
  };
  for (const auto& [control, subject] : subjects_) control->installEventFilter(this);
}

const char* LossEntryPanel::subjectOf(QWidget* control) const {
  for (QWidget* widget = control; widget && widget != this; widget = widget->parentWidget()) {
    for (const auto& [known, subject] : subjects_)
      if (known == widget) return subject;
    // The unit field, the table and the pickers' panels have no help menu.
    if (widget == unitEdit || widget == lossTable) return nullptr;
    if (widget->parentWidget() == this) {
      const bool background = qobject_cast<QLabel*>(widget) || qobject_cast<QToolButton*>(widget) ||
                              widget == quantityHint;
      return background ? kPanelSubject : nullptr;
    }
  }
  return control ? kPanelSubject : nullptr;
}

void LossEntryPanel::openContextHelp(const char* subject, const QPoint& globalPos) {
  manualSubject_ = subject;
  helpMenu->popup(globalPos);
}

bool LossEntryPanel::eventFilter(QObject* watched, QEvent* event) {
  if (watched == lossTable && (event->type() == QEvent::Show || event->type() == QEvent::Hide)) {
    followInTable();
    return QFrame::eventFilter(watched, event);
  }
  if (watched == parentWidget()) {
    if (event->type() == QEvent::Resize) fillParent();
    return QFrame::eventFilter(watched, event);
  }
  if (event->type() == QEvent::ContextMenu && watched->isWidgetType()) {
    auto* control = static_cast<QWidget*>(watched);
    for (const auto& [known, subject] : subjects_) {
      if (known != control) continue;
      openContextHelp(subject, static_cast<QContextMenuEvent*>(event)->globalPos());
      event->accept();
      return true;
    }
  }
  return QFrame::eventFilter(watched, event);
}

void LossEntryPanel::contextMenuEvent(QContextMenuEvent* event) {
  // What reaches the panel: its background, the labels, and the disabled fields, which the
  // toolkit does not give a right click to; the control under the mouse decides.
  QWidget* child = childAt(event->pos());
  const char* subject = subjectOf(child ? child : this);
  if (!subject) {
    event->ignore();
    return;
  }
  openContextHelp(subject, event->globalPos());
  event->accept();
}
