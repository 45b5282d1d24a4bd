#pragma once
// One workstation of the losses module, without its screen's toolkit: the suite folder, the
// session, the data module with its stores, and one object per capability (the loss rules
// with the stock write-down, the component look-up, the units, the lot, supplier and
// location choices, the search). Each capability gets its view in its constructor; the
// screen that implements the views is made by the caller's `makeScreen` once the stores
// exist (its controls are bound to them), and goes after the capabilities and before the
// stores. Nothing of it is process-wide: two workstations run side by side in one process.
#include <functional>
#include <memory>

#include "domain/session.h"
#include "data/component_choice.h"
#include "data/component_lookup.h"
#include "store/data_module.h"
#include "data/location_check.h"
#include "data/loss_rules.h"
#include "data/loss_search.h"
#include "data/loss_units.h"
#include "data/lot_selection.h"
#include "data/supplier_selection.h"
#include "platform/suite_paths.h"
#include "stock/stock_write_down.h"

class ComponentLookupView;
class LocationView;
class LossSearchView;
class LossUnitsView;
class LossView;
class LotView;
class SupplierView;
class WriteDownView;

// The views of a workstation's capabilities.
struct WorkstationViews {
  LossView& loss;
  WriteDownView& writeDown;
  ComponentLookupView& component;
  LossUnitsView& units;
  LotView& lot;
  SupplierView& supplier;
  LocationView& location;
  LossSearchView& search;
};

// What shows a workstation: a main window in the program, fakes in headless tests.
class WorkstationScreen {
 public:
  virtual ~WorkstationScreen() = default;
  virtual WorkstationViews views() = 0;
};

class Workstation {
 public:
  using MakeScreen = std::function<std::unique_ptr<WorkstationScreen>(DataModule&, Session&)>;

  Workstation(const SuiteFolder& suite, const MakeScreen& makeScreen);
  Workstation(const Workstation&) = delete;
  Workstation& operator=(const Workstation&) = delete;

  const SuiteFolder& suite() const { return data.suite(); }
  WorkstationScreen& screen() { return *screen_; }

  // Declared in the order they are built; they go in the reverse order.
  Session session;
  ComponentChoice component;
  DataModule data;

 private:
  std::unique_ptr<WorkstationScreen> screen_;
  WorkstationViews views_;

 public:
  StockWriteDown writeDown;
  LossRules lossRules;
  ComponentLookup componentLookup;
  LossUnits lossUnits;
  LotSelection lotSelection;
  SupplierSelection supplierSelection;
  LocationCheck locationCheck;
  LossSearch lossSearch;
};
