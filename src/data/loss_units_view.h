#pragma once
// What the units of the loss screen need from it: the unit and quantity edits, the
// quantity hint, the main buttons and the unit picker (shown with the focus on its grid,
// which stands on the current row of Unidades). The screen implements it; tests fake it.
#include <string>

#include "data/main_buttons_view.h"

class LossUnitsView : public virtual MainButtonsView {
 public:
  virtual ~LossUnitsView() = default;
  virtual std::string UnitEditText() = 0;
  virtual void SetUnitEditText(const std::string& text) = 0;
  virtual std::string QuantityEditText() = 0;
  // Gives the focus back to the quantity edit; a failure is ignored.
  virtual void FocusQuantityEdit() = 0;
  virtual void ShowQuantityHint(const std::string& text) = 0;
  virtual void HideQuantityHint() = 0;
  virtual void ShowUnitPicker() = 0;
  virtual void HideUnitPicker() = 0;
};
