/*
 * Builds the lists, the location field and the search panel as Qt children of the loss panel, and
 * hands them out together as a workstation's views.
 */
#include "ui/losses/loss_screen.h"

#include "ui/losses/component_picker.h"
#include "ui/losses/entry_panel.h"
#include "ui/losses/location_field.h"
#include "ui/losses/lot_picker.h"
#include "ui/losses/search_panel.h"
#include "ui/losses/supplier_picker.h"
#include "ui/losses/unit_picker.h"

LossScreen::LossScreen(LossEntryPanel& panel, DataModule& dm)
    : panel(panel),
      componentPicker(new ComponentPicker(panel, dm)),
      unitPicker(new UnitPicker(panel, dm)),
      lotPicker(new LotPicker(panel, dm)),
      supplierPicker(new SupplierPicker(panel, dm)),
      locationField(new LocationField(panel)),
      searchPanel(new LossSearchPanel(panel, dm)) {}

WorkstationViews LossScreen::views() {
  // The panel fills the first two slots itself; the rest are dereferenced from the parts made in
  // the constructor.
  return {panel, panel, *componentPicker, *unitPicker, *lotPicker, *supplierPicker, *locationField, *searchPanel};
}
