#pragma once
// The loss panel with the parts made over it, as children: the component, unit, lot and
// supplier lists, the location box's part and the search panel; together they are the
// views of a workstation's capabilities.
#include "app/workstation.h"

class ComponentPicker;
class DataModule;
class LocationField;
class LossEntryPanel;
class LossSearchPanel;
class LotPicker;
class SupplierPicker;
class UnitPicker;

class LossScreen {
 public:
  // The parts live as long as the panel; the data module must outlive them.
  LossScreen(LossEntryPanel& panel, DataModule& dm);

  WorkstationViews views();

  LossEntryPanel& panel;
  ComponentPicker* componentPicker;
  UnitPicker* unitPicker;
  LotPicker* lotPicker;
  SupplierPicker* supplierPicker;
  LocationField* locationField;
  LossSearchPanel* searchPanel;
};
