#pragma once
// A workstation built as the program builds it, its screen made of the fakes of every
// view: a test sets the texts of the fake edits and reads what the rules did to them.
#include <memory>

#include "app/workstation.h"
#include "support/fake_lookup_views.h"
#include "support/fake_loss_view.h"
#include "support/fake_search_view.h"
#include "support/fake_selection_views.h"
#include "support/fake_write_down_view.h"

class FakeWorkstationScreen : public WorkstationScreen {
 public:
  FakeLossView loss;
  FakeWriteDownView writeDown;
  FakeComponentView component;
  FakeUnitsView units;
  FakeScreen selection;  // the main buttons and the focus the lot, supplier and location views share
  FakeLotView lot{selection};
  FakeSupplierView supplier{selection};
  FakeLocationView location{selection};
  FakeSearchView search;

  WorkstationViews views() override { return {loss, writeDown, component, units, lot, supplier, location, search}; }
};

class HeadlessWorkstation {
 public:
  explicit HeadlessWorkstation(const SuiteFolder& suite)
      : workstation(suite, [this](DataModule&, Session&) {
          auto screen = std::make_unique<FakeWorkstationScreen>();
          views = screen.get();
          return screen;
        }) {}

  FakeWorkstationScreen* views = nullptr;  // the workstation's screen
  Workstation workstation;
};
