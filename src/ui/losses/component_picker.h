#pragma once
// The choice list of the nearest component names (PainelOpPerdas) over the loss panel, and
// the loss screen as the component look-up sees it: Enter or "Enter" asks for the component
// under the grid's cursor, Esc or "Esc" for the list's closing (the entry flow runs the
// look-up's rules on them).
#include "data/component_lookup_view.h"
#include "ui/losses/picker_frame.h"

class DataModule;
class LossEntryPanel;

class ComponentPicker : public PickerFrame, public ComponentLookupView {
  Q_OBJECT
 public:
  // A hidden child of the panel; its grid shows dm's CompNome while the picker lives.
  ComponentPicker(LossEntryPanel& panel, DataModule& dm);

  // ComponentLookupView
  std::string ComponentEditText() override;
  std::string LotEditText() override;
  std::string SupplierEditText() override;
  std::string DcbEditText() override;
  void ShowChoiceList() override;
  void CloseChoiceList() override;

 signals:
  void takeRequested();
  void leaveRequested();
};
