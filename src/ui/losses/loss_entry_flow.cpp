#include "ui/losses/loss_entry_flow.h"

#include <QPushButton>

#include "app/workstation.h"
#include "ui/losses/component_picker.h"
#include "ui/losses/entry_panel.h"
#include "ui/losses/loss_screen.h"
#include "ui/losses/lot_picker.h"
#include "ui/losses/main_window.h"
#include "ui/losses/search_panel.h"
#include "ui/losses/supplier_picker.h"
#include "ui/losses/unit_picker.h"
#include "ui/widgets/db_combo_box.h"
#include "ui/widgets/db_edit.h"
#include "ui/widgets/plain_edit.h"
#include "ui/widgets/widget_support.h"

LossEntryFlow::LossEntryFlow(LossScreen& screen, Workstation& w, MainWindow* window, int parts) {
  LossEntryPanel& panel = screen.panel;
  LossRules& rules = w.lossRules;
  // A rule that fails goes to the general handler; the screen goes on.
  const auto handled = [](auto rule) { return [rule] { RunHandler(rule); }; };

  // The window's first showing: a loss discarded before is forgotten.
  if (window) connect(window, &MainWindow::activating, this, [&rules] { rules.setRecordDiscarded(false); });

  if (parts & List) {
    // The list: re-read in an order, left with "Sair".
    connect(&panel, &LossEntryPanel::orderRequested, this,
            [&rules](LossOrder order) { RunHandler([&] { rules.ReloadLossList(order); }); });
    connect(&panel, &LossEntryPanel::exitRequested, this, handled([&rules, &panel] {
              if (rules.LeaveLosses()) emit panel.exitConfirmed();
            }));
  }

  if (parts & Component) {
    // Component: looked up every time its edit is left; the choice list takes or closes.
    ComponentLookup& lookup = w.componentLookup;
    connect(panel.componentEdit, &DBEdit::focusLeft, this, handled([&lookup] { lookup.ResolveTypedComponent(); }));
    connect(screen.componentPicker, &ComponentPicker::takeRequested, this,
            handled([&lookup] { lookup.TakeChosenComponent(); }));
    connect(screen.componentPicker, &ComponentPicker::leaveRequested, this,
            handled([&lookup] { lookup.LeaveChoices(); }));
  }

  if (parts & Units) {
    // Unit: the typed unit checked when its edit is left; the unit list confirms or leaves.
    LossUnits& units = w.lossUnits;
    connect(screen.unitPicker, &UnitPicker::confirmRequested, this, handled([&units] { units.ConfirmUnit(); }));
    connect(screen.unitPicker, &UnitPicker::leaveRequested, this, handled([&units] { units.LeaveUnitPicker(); }));
    connect(panel.unitEdit, &DBEdit::focusLeft, this, handled([&units] { units.CheckTypedUnit(); }));

    // Quantity: the hint with the component's unit when entered, the check when left.
    connect(panel.quantityEdit, &DBEdit::focusEntered, this, handled([&units] { units.ShowQuantityHint(); }));
    connect(panel.quantityEdit, &DBEdit::focusLeft, this, handled([&units] { units.CheckQuantity(); }));
  }

  if (parts & Lot) {
    // Lot: remembered when entered, looked up when left; the lot list takes or gives up.
    LotSelection& lots = w.lotSelection;
    connect(panel.lotEdit, &DBEdit::focusEntered, this, [&lots] { lots.LotEntered(); });
    connect(panel.lotEdit, &DBEdit::focusLeft, this, [&lots] { lots.LotLeft(); });
    connect(screen.lotPicker, &LotPicker::takeRequested, this, handled([&lots] { lots.TakeLot(); }));
    connect(screen.lotPicker, &LotPicker::giveUpRequested, this, handled([&lots] { lots.GiveUpLots(); }));
  }

  if (parts & Supplier) {
    // Supplier: remembered when entered, searched when left; the supplier list takes or gives up.
    SupplierSelection& suppliers = w.supplierSelection;
    connect(panel.supplierEdit, &DBEdit::focusEntered, this, [&suppliers] { suppliers.SupplierEntered(); });
    connect(panel.supplierEdit, &DBEdit::focusLeft, this, [&suppliers] { suppliers.SupplierLeft(); });
    connect(screen.supplierPicker, &SupplierPicker::acceptRequested, this,
            handled([&suppliers] { suppliers.AcceptChosenSupplier(); }));
    connect(screen.supplierPicker, &SupplierPicker::giveUpRequested, this,
            handled([&suppliers] { suppliers.GiveUpSuppliers(); }));
  }

  if (parts & Location) {
    // Location: checked when entered and when left.
    LocationCheck& location = w.locationCheck;
    connect(panel.locationBox, &DBComboBox::focusEntered, this, [&location] { location.LocationEntered(); });
    connect(panel.locationBox, &DBComboBox::focusLeft, this, [&location] { location.LocationLeft(); });
  }

  if (parts & Search) {
    // The search: opened by "Pesquisa", closed by its "Sair"; each column orders the list and
    // searches on Enter; the component and supplier edits search as they are typed in.
    LossSearch& search = w.lossSearch;
    LossSearchPanel* searchPanel = screen.searchPanel;
    connect(&panel, &LossEntryPanel::searchRequested, this, handled([&search] { search.OpenSearch(); }));
    connect(searchPanel->exitButton, &QPushButton::clicked, this, handled([&search] { search.CloseSearch(); }));
    connect(searchPanel, &LossSearchPanel::orderRequested, this,
            [&search](LossOrder column) { RunHandler([&] { search.OrderBy(column); }); });
    connect(searchPanel, &LossSearchPanel::editEntered, this,
            [&search](LossOrder column) { RunHandler([&] { search.EnterEdit(column); }); });
    connect(searchPanel, &LossSearchPanel::searchRequested, this, [&search](LossOrder column) {
      RunHandler([&] {
        switch (column) {
          case LossOrder::Date: return search.SearchDate();
          case LossOrder::Component: return search.SearchComponent();
          case LossOrder::Supplier: return search.SearchSupplier();
        }
      });
    });
    connect(searchPanel->componentEdit, &QLineEdit::textEdited, this, handled([&search] { search.ComponentTyped(); }));
    connect(searchPanel->supplierEdit, &QLineEdit::textEdited, this, handled([&search] { search.SupplierTyped(); }));
    connect(searchPanel->componentEdit, &PlainEdit::focusLeft, this,
            handled([&search] { search.LeaveComponentEdit(); }));
  }
}
