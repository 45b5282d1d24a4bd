// The loss panel while a loss is written down from stock: the navigator and the three main
// buttons off, the red progress label with the step under way.
#include <QLabel>

#include "ui/losses/entry_panel.h"
#include "ui/widgets/db_navigator.h"
#include "ui/widgets/qt_text.h"

void LossEntryPanel::SetWriteDownBusy(bool busy) {
  navigator->setEnabled(!busy);
  writeDownLabel->setVisible(busy);
  if (busy)
    DisableMainButtons();
  else
    EnableMainButtons();
}

void LossEntryPanel::SetWriteDownCaption(const std::string& caption) { writeDownLabel->setText(ToQString(caption)); }

void LossEntryPanel::HideWriteDownLabel() { writeDownLabel->hide(); }

void LossEntryPanel::RepaintWriteDown() { repaint(); }
