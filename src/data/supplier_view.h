#pragma once
// What the supplier selection needs from the loss screen: the supplier edit's text, the
// main buttons, the supplier list (over Forneced) and the focus on the motive box. The
// screen implements it; tests fake it.
#include <string>

#include "data/main_buttons_view.h"

class SupplierView : public virtual MainButtonsView {
 public:
  virtual ~SupplierView() = default;
  virtual std::string SupplierEditText() = 0;
  // Sets the text as typing would (written into the loss when the edit is left or the
  // loss is posted).
  virtual void SetSupplierEditText(const std::string& text) = 0;
  // Shows the list of the suppliers Forneced holds, on its current row, the focus on its
  // grid and its "Esc" as the window's cancel button.
  virtual void ShowSupplierChoices() = 0;
  // Hides the list; its "Esc" stops being the cancel button.
  virtual void HideSupplierChoices() = 0;
  // A failure is ignored.
  virtual void FocusMotiveBox() = 0;
};
