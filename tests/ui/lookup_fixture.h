#pragma once
// The loss panel with its component list and unit picker, over a small register: the
// component look-up and the units of the panel's workstation.
#include "data/component_lookup.h"
#include "data/loss_units.h"
#include "entry_panel_fixture.h"
#include "support/component_seed.h"
#include "ui/losses/component_picker.h"
#include "ui/losses/unit_picker.h"

class LookupFixture : public LossPanelFixture {
 public:
  LookupFixture() : LossPanelFixture({}, LossEntryFlow::List | LossEntryFlow::Component | LossEntryFlow::Units) {
    SeedRegister(params);
    dm.units.list().close();
    dm.units.list().open();
  }

  QWidget* focused() const { return QApplication::focusWidget(); }
  bool mainButtonsEnabled() const {
    return panel->exitButton->isEnabled() && panel->tableButton->isEnabled() && panel->searchButton->isEnabled();
  }
  // A new loss with the focus in the component edit.
  void newLossAtComponent() {
    press(DBNavigator::Insert);
    QTest::keyClick(panel->dateEdit, Qt::Key_Return);
  }
  // A new loss of `component` (found by leaving its field) with `quantity` typed.
  void newLossOf(const char* component, const char* quantity) {
    newLossAtComponent();
    QTest::keyClicks(panel->componentEdit, component);
    QTest::keyClick(panel->componentEdit, Qt::Key_Return);
    QTest::keyClicks(panel->quantityEdit, quantity);
  }

  ComponentPicker* picker = panelParts().componentPicker;
  ComponentLookup* lookup = &workstation.componentLookup;
  UnitPicker* unitPicker = panelParts().unitPicker;
  LossUnits* units = &workstation.lossUnits;
};
