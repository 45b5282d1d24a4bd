#pragma once
// The lot list PainelCompras over the loss panel, and the lot edit's part of the screen:
// the lot selection runs when the lot edit is entered and left, and this list shows the
// component's lots (EstLote). Enter in the grid goes to "Enter", which takes the lot; "Esc"
// gives up from anywhere in the list.
#include "data/lot_view.h"
#include "ui/losses/picker_frame.h"

class DataModule;
class LotSelection;
class MainWindow;

class LotPicker : public PickerFrame, public LotView {
  Q_OBJECT

 public:
  // A hidden child of the window's loss panel; the data module must outlive it.
  LotPicker(MainWindow& window, DataModule& dm);

  // The selection the lot edit and the list's buttons run (nullptr: none).
  void setSelection(LotSelection* selection) { selection_ = selection; }

  // LotView
  std::string ComponentEditText() override;
  std::string LotEditText() override;
  void SetLotEditText(const std::string& text) override;
  void SetSupplierEditText(const std::string& text) override;
  void DisableMainButtons() override;
  void EnableMainButtons() override;
  void ShowLotChoices() override;
  void HideLotChoices() override;
  void FocusSupplierEdit() override;

 private:
  DataModule& dm_;
  LotSelection* selection_ = nullptr;
};
