#pragma once
// The supplier list PainelCliProcura over the loss panel, and the supplier edit's part of
// the screen: this list shows the register (Forneced). Enter in the grid asks for the
// supplier at once; "Esc" gives up (the entry flow runs the supplier selection on them).
#include "data/supplier_view.h"
#include "ui/losses/picker_frame.h"

class DataModule;
class LossEntryPanel;

class SupplierPicker : public PickerFrame, public SupplierView {
  Q_OBJECT

 public:
  // A hidden child of the loss panel; the data module must outlive it.
  SupplierPicker(LossEntryPanel& panel, DataModule& dm);

  // SupplierView
  std::string SupplierEditText() override;
  void SetSupplierEditText(const std::string& text) override;
  void ShowSupplierChoices() override;
  void HideSupplierChoices() override;
  void FocusMotiveBox() override;

 signals:
  void acceptRequested();
  void giveUpRequested();

 private:
  DataModule& dm_;
};
