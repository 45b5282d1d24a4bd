#pragma once
// The unit picker (PainelOpUnidades) over the loss panel, and the loss screen as the units
// see it (the unit edit, the quantity edit and its hint): in the picker Enter or "Enter"
// asks for the highlighted unit, Esc or "Esc" for leaving with it (the entry flow runs the
// units' rules on them).
#include "data/loss_units_view.h"
#include "ui/losses/picker_frame.h"

class DataModule;
class LossEntryPanel;

class UnitPicker : public PickerFrame, public LossUnitsView {
  Q_OBJECT
 public:
  // A hidden child of the panel; its grid shows dm's Unidades while the picker lives.
  UnitPicker(LossEntryPanel& panel, DataModule& dm);

  // LossUnitsView
  std::string UnitEditText() override;
  void SetUnitEditText(const std::string& text) override;
  std::string QuantityEditText() override;
  void FocusQuantityEdit() override;
  void ShowQuantityHint(const std::string& text) override;
  void HideQuantityHint() override;
  void ShowUnitPicker() override;
  void HideUnitPicker() override;

 signals:
  void confirmRequested();
  void leaveRequested();
};
