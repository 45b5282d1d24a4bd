#pragma once
// What the component look-up needs from the loss screen: the texts the component, lot,
// supplier and DCB edits show, and the choice list of the nearest names (opened with the
// main buttons off and the focus on its grid; closed with the focus back in the component
// edit and the main buttons on). The screen implements it; tests fake it.
#include <string>

#include "data/main_buttons_view.h"

class ComponentLookupView : public virtual MainButtonsView {
 public:
  virtual ~ComponentLookupView() = default;
  virtual std::string ComponentEditText() = 0;
  virtual std::string LotEditText() = 0;
  virtual std::string SupplierEditText() = 0;
  virtual std::string DcbEditText() = 0;
  // Places and shows the list over the panel and gives its grid the focus.
  virtual void ShowChoiceList() = 0;
  // Gives the focus back to the component edit, enables the main buttons and hides the list.
  virtual void CloseChoiceList() = 0;
};
