#pragma once
// What the lot selection needs from the loss screen: the texts of the component, lot and
// supplier edits, the main buttons, the lot list (over EstLote) and the focus on the
// supplier edit. The screen implements it; tests fake it.
#include <string>

#include "data/main_buttons_view.h"

class LotView : public virtual MainButtonsView {
 public:
  virtual ~LotView() = default;
  // The component name as the component edit shows it, unchanged.
  virtual std::string ComponentEditText() = 0;
  virtual std::string LotEditText() = 0;
  // Sets an edit's text as typing would: it is written into the loss when the edit is
  // left or the loss is posted.
  virtual void SetLotEditText(const std::string& text) = 0;
  virtual void SetSupplierEditText(const std::string& text) = 0;
  // Shows the list of the lots EstLote holds, the focus on its grid and its "Esc" as the
  // window's cancel button.
  virtual void ShowLotChoices() = 0;
  // Hides the list; its "Esc" stops being the cancel button.
  virtual void HideLotChoices() = 0;
  // A failure is ignored.
  virtual void FocusSupplierEdit() = 0;
};
