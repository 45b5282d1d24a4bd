#pragma once
// The loss panel with its component list and unit picker, over a small register: the
// component look-up and the units built over the panel as the program builds them.
#include "data/component_lookup.h"
#include "data/loss_units.h"
#include "entry_panel_fixture.h"
#include "support/component_seed.h"
#include "ui/losses/component_picker.h"
#include "ui/losses/unit_picker.h"

class LookupFixture : public LossPanelFixture {
 public:
  LookupFixture() {
    SeedRegister(params);
    dm.units.list().close();
    dm.units.list().open();
    picker = new ComponentPicker(*panel, dm);
    lookup = std::make_unique<ComponentLookup>(dm, component, *picker);
    picker->setLookup(lookup.get());
    unitPicker = new UnitPicker(*panel, dm);
    units = std::make_unique<LossUnits>(dm, component, *unitPicker);
    unitPicker->setUnits(units.get());
  }
  ~LookupFixture() {
    picker->setLookup(nullptr);
    unitPicker->setUnits(nullptr);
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

  ComponentPicker* picker = nullptr;
  std::unique_ptr<ComponentLookup> lookup;
  UnitPicker* unitPicker = nullptr;
  std::unique_ptr<LossUnits> units;
};
