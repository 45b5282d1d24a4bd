#pragma once
// The choice list of the nearest component names (PainelOpPerdas) over the loss panel, and
// the loss screen as the component look-up sees it: leaving the component edit runs the
// look-up; Enter or "Enter" takes the component under the grid's cursor, Esc or "Esc"
// closes the list.
#include "data/component_lookup_view.h"
#include "ui/losses/picker_frame.h"

class ComponentLookup;
class DataModule;
class LossEntryPanel;

class ComponentPicker : public PickerFrame, public ComponentLookupView {
  Q_OBJECT
 public:
  // A hidden child of the panel; its grid shows dm's CompNome while the picker lives.
  ComponentPicker(LossEntryPanel& panel, DataModule& dm);

  // The look-up the component edit and the buttons run (nullptr: none).
  void setLookup(ComponentLookup* lookup) { lookup_ = lookup; }

  // ComponentLookupView
  std::string ComponentEditText() override;
  std::string LotEditText() override;
  std::string SupplierEditText() override;
  std::string DcbEditText() override;
  void DisableMainButtons() override;
  void ShowChoiceList() override;
  void CloseChoiceList() override;

 private:
  ComponentLookup* lookup_ = nullptr;
};
