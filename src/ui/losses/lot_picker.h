#pragma once
// The lot list PainelCompras over the loss panel, and the lot edit's part of the screen:
// this list shows the component's lots (EstLote). Enter in the grid goes to "Enter", which
// asks for the lot; "Esc" gives up from anywhere in the list (the entry flow runs the lot
// selection on them).
#include "data/lot_view.h"
#include "ui/losses/picker_frame.h"

class DataModule;
class LossEntryPanel;

class LotPicker : public PickerFrame, public LotView {
  Q_OBJECT

 public:
  // A hidden child of the loss panel; the data module must outlive it.
  LotPicker(LossEntryPanel& panel, DataModule& dm);

  // LotView
  std::string ComponentEditText() override;
  std::string LotEditText() override;
  void SetLotEditText(const std::string& text) override;
  void SetSupplierEditText(const std::string& text) override;
  void ShowLotChoices() override;
  void HideLotChoices() override;
  void FocusSupplierEdit() override;

 signals:
  void takeRequested();
  void giveUpRequested();

 private:
  DataModule& dm_;
};
