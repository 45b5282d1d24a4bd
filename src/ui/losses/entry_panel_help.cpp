// The loss panel's context help: a right click stores the manual subject of the control
// under the mouse, then the menu with "Ajuda" opens.
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

#include "app/app_state.h"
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
  // The context-popup handlers, control by control (DBEdit3ContextPopup serves DBEdit9 too).
  subjects_ = {
      {DBNavigator5, "NAVEGADOR"},
      {BotTabPerdas, "TABELA - Perdas"},
      {BotPesquisaPerdas, "PESQUISA - Perdas"},
      {BotSairPerdas, "SAIR - Perdas"},
      {DBEdit7, "C\xD3" "DIGO - Perdas"},
      {DBEdit8, "C\xD3" "DIGO - Perdas"},
      {DBEditData, "DATA DA PERDA - Perdas"},
      {DBEditComponente, "PRODUTO / COMPONENTE - Perdas"},
      {DBEdit67, "QUANTIDADE - Perdas"},
      {DBEditLoteC, "LOTE - Perdas"},
      {DBEdit1, "FORNECEDOR - Perdas"},
      {DBComboBox2, "LOCAL - Perdas"},
      {DBEdit4, "DCB ou REGMS - Perdas"},
      {DBComboBox1, "MOTIVO DA PERDA - Perdas"},
      {DBEdit2, "JUSTIFICATIVA - Perdas"},
      {DBEdit3, "RESPONS\xC1VEL - Perdas"},
      {DBEdit9, "RESPONS\xC1VEL - Perdas"},
  };
  for (const auto& [control, subject] : subjects_) control->installEventFilter(this);
}

const char* LossEntryPanel::subjectOf(QWidget* control) const {
  for (QWidget* widget = control; widget && widget != this; widget = widget->parentWidget()) {
    for (const auto& [known, subject] : subjects_)
      if (known == widget) return subject;
    // The unit field, the table and the pickers' panels have no help menu.
    if (widget == DBEditUnidade || widget == TabelaPerdas) return nullptr;
    if (widget->parentWidget() == this) {
      const bool background = qobject_cast<QLabel*>(widget) || qobject_cast<QToolButton*>(widget) ||
                              widget == PainelAlertaCusto;
      return background ? kPanelSubject : nullptr;
    }
  }
  return control ? kPanelSubject : nullptr;
}

void LossEntryPanel::openContextHelp(const char* subject, const QPoint& globalPos) {
  AppState.ManualSubject = subject;
  PopupMenu1->popup(globalPos);
}

bool LossEntryPanel::eventFilter(QObject* watched, QEvent* event) {
  if (watched == TabelaPerdas && (event->type() == QEvent::Show || event->type() == QEvent::Hide)) {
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
