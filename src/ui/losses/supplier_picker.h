#pragma once
// The supplier list PainelCliProcura over the loss panel, and the supplier edit's part of
// the screen: the supplier selection runs when the supplier edit is entered and left, and
// this list shows the register (Forneced). Enter in the grid takes the supplier at once;
// "Esc" gives up.
#include "data/supplier_view.h"
#include "ui/losses/picker_frame.h"

class DataModule;
class MainWindow;
class SupplierSelection;

class SupplierPicker : public PickerFrame, public SupplierView {
  Q_OBJECT

 public:
  // A hidden child of the window's loss panel; the data module must outlive it.
  SupplierPicker(MainWindow& window, DataModule& dm);

  // The selection the supplier edit and the list run (nullptr: none).
  void setSelection(SupplierSelection* selection) { selection_ = selection; }

  // SupplierView
  std::string SupplierEditText() override;
  void SetSupplierEditText(const std::string& text) override;
  void DisableMainButtons() override;
  void EnableMainButtons() override;
  void ShowSupplierChoices() override;
  void HideSupplierChoices() override;
  void FocusMotiveBox() override;

 private:
  void accept();

  DataModule& dm_;
  SupplierSelection* selection_ = nullptr;
};
