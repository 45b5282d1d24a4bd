#pragma once
// The composition root: the objects of one running program, each built once and handed
// what it needs (the settings, the session, the data module, the main window and the
// capabilities). Nothing of it is process-wide, so tests build one, or two, in a process.
#include <memory>

#include "app/session.h"
#include "app/suite_settings.h"
#include "data/component_choice.h"
#include "data/data_module.h"

class ComponentLookup;
class ComponentPicker;
class LocationCheck;
class LocationField;
class LossRules;
class LossSearch;
class LossSearchPanel;
class LossUnits;
class LotPicker;
class LotSelection;
class MainWindow;
class SupplierPicker;
class SupplierSelection;
class UnitPicker;
class StockWriteDown;

class Program {
 public:
  // Builds the data module (connecting nothing), the main window (hidden) and the
  // capabilities over them; the manual window is made for each "Ajuda".
  // `suite`: the suite folder every suite file of this program is in.
  Program(const SuiteFolder& suite, SuiteSettings settings);
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  const SuiteSettings& settings() const { return settings_; }
  Session& session() { return session_; }
  ComponentChoice& componentChoice() { return component_; }
  DataModule& dataModule() { return dm_; }
  MainWindow& window() { return *window_; }
  LossRules& lossRules() { return *lossRules_; }
  LotSelection& lotSelection() { return *lotSelection_; }
  SupplierSelection& supplierSelection() { return *supplierSelection_; }
  StockWriteDown& stockWriteDown() { return *writeDown_; }
  LossSearch& lossSearch() { return *lossSearch_; }

 private:
  // Declared in the order they are built; they go in the reverse order, the capabilities
  // (which unbind their handlers) before the window, the window before the data module its
  // fields are bound to.
  SuiteSettings settings_;
  Session session_;
  ComponentChoice component_;
  DataModule dm_;
  std::unique_ptr<MainWindow> window_;
  std::unique_ptr<LossRules> lossRules_;
  std::unique_ptr<StockWriteDown> writeDown_;
  ComponentPicker* componentPicker_ = nullptr;  // child of the loss panel
  std::unique_ptr<ComponentLookup> componentLookup_;
  UnitPicker* unitPicker_ = nullptr;  // child of the loss panel
  std::unique_ptr<LossUnits> lossUnits_;
  // Lot, supplier and location of a loss; their screen parts are children of the loss panel.
  LotPicker* lotPicker_ = nullptr;
  SupplierPicker* supplierPicker_ = nullptr;
  LocationField* locationField_ = nullptr;
  std::unique_ptr<LotSelection> lotSelection_;
  std::unique_ptr<SupplierSelection> supplierSelection_;
  std::unique_ptr<LocationCheck> locationCheck_;
  // The search of the loss list; its panel is a child of the loss panel.
  LossSearchPanel* searchPanel_ = nullptr;
  std::unique_ptr<LossSearch> lossSearch_;
};

// The program's start-up, after the application object and the message sink exist:
// KESTRODA.INI, the objects, the connection, then the message loop. Command-line arguments
// are not read. The exit code: 0 also when KESTRODA.INI is missing or the connection cannot
// be made (the message has been shown and no window appeared). `terminationSignals` is the
// descriptor of BlockTerminationSignals: a termination request read from it closes the main
// window as the user would (-1: the program does not listen for them).
int RunProgram(int terminationSignals = -1);
