#pragma once
// The unit picker (PainelOpUnidades) over the loss panel, and the loss screen as the units
// see it: leaving the unit edit checks the typed unit, the quantity edit shows the hint
// with the component's unit when entered and checks the quantity when left; in the picker
// Enter or "Enter" confirms the highlighted unit, Esc or "Esc" leaves with it.
#include "data/loss_units_view.h"
#include "ui/losses/picker_frame.h"

class DataModule;
class LossEntryPanel;
class LossUnits;

class UnitPicker : public PickerFrame, public LossUnitsView {
  Q_OBJECT
 public:
  // A hidden child of the panel; its grid shows dm's Unidades while the picker lives.
  UnitPicker(LossEntryPanel& panel, DataModule& dm);

  // The rules the edits and the buttons run (nullptr: none).
  void setUnits(LossUnits* units) { units_ = units; }

  // LossUnitsView
  std::string UnitEditText() override;
  void SetUnitEditText(const std::string& text) override;
  std::string QuantityEditText() override;
  void FocusQuantityEdit() override;
  void ShowQuantityHint(const std::string& text) override;
  void HideQuantityHint() override;
  void DisableMainButtons() override;
  void EnableMainButtons() override;
  void ShowUnitPicker() override;
  void HideUnitPicker() override;

 private:
  template <typename F>
  void run(F&& rule);

  LossUnits* units_ = nullptr;
};
