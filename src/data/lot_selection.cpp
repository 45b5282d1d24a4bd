/*
 * Checks the lot of the current loss against stock and fills its supplier. LotEntered remembers
 * the edit's text so LotLeft can skip the lookup when a typed lot did not change; a lot found for
 * the component sets the loss's FORNECEDOR, anything else goes to ListLots. The list keeps the
 * main buttons off and listing_ true until TakeLot or GiveUpLots closes it through CloseList.
 */
#include "data/lot_selection.h"

#include "store/data_module.h"
#include "data/lot_view.h"
#include "store/schema.h"
#include "platform/messages.h"
#include "platform/text.h"

std::string NoStockMessage(const std::string& component) {
  return "N\343o existe nenhum registro de \"" + component + "\" no estoque.";
}

LotSelection::LotSelection(DataModule& dm, LotView& view) : dm_(dm), view_(view) {}

void LotSelection::LotEntered() { lotAtEntry_ = view_.LotEditText(); }

void LotSelection::LotLeft() {
  const std::string lot = CutTo(view_.LotEditText(), 30);
  const std::string component = view_.ComponentEditText();
  if (!lot.empty()) {
    // An unchanged non-empty lot leaves the loss as it is; an empty lot always goes to the list.
    if (lot == lotAtEntry_) return;
    // The lot is looked up by component name and lot; one that is in stock brings its
    // supplier, replacing the loss's.
    CachedDataSet& lots = dm_.lots.list();
    dm_.lots.ReadLot(component, lot);
    // The current row is checked against both component and lot, so an empty read or a different
    // row sends the user to the list.
    if (!lots.isEmpty() && lots.fieldByName("DESCRICAO").asText() == component &&
        lots.fieldByName("LOTE").asText() == lot) {
      const std::string supplier = lots.fieldByName("FORNECEDOR").asText();
      // The lots dataset is closed once the supplier is copied, so nothing stays open behind the
      // loss.
      lots.close();
      dm_.losses.list().edit();
      dm_.losses.list().fieldByName("FORNECEDOR").setText(supplier);
      return;
    }
  }
  ListLots(component);
}

void LotSelection::ListLots(const std::string& component) {
  view_.DisableMainButtons();
  CachedDataSet& lots = dm_.lots.list();
  try {
    dm_.lots.ReadLotsOf(component);
  } catch (...) {
    view_.EnableMainButtons();
    throw;
  }
  if (!lots.isEmpty()) {
    listing_ = true;
    view_.ShowLotChoices();
    return;
  }
  // No lots in stock: buttons back on, the message shown, the lot text emptied and the focus moved
  // on to the supplier.
  view_.EnableMainButtons();
  lots.close();
  ShowMessage(NoStockMessage(component));
  view_.SetLotEditText("");
  view_.FocusSupplierEdit();
}

void LotSelection::TakeLot() {
  CachedDataSet& lots = dm_.lots.list();
  // A closed or empty list leaves the loss as it was, but the list is still closed.
  if (lots.active() && !lots.isEmpty()) {
    const std::string lot = lots.fieldByName("LOTE").asText();
    const std::string supplier = lots.fieldByName("FORNECEDOR").asText();
    dm_.losses.list().edit();
    dm_.losses.list().fieldByName("LOTE").setText(lot);
    dm_.losses.list().fieldByName("FORNECEDOR").setText(supplier);
  }
  CloseList();
  view_.FocusSupplierEdit();
}

void LotSelection::GiveUpLots() {
  CloseList();
  view_.SetLotEditText("");
  view_.SetSupplierEditText("");
  view_.FocusSupplierEdit();
}

void LotSelection::CloseList() {
  dm_.lots.list().close();
  listing_ = false;
  view_.HideLotChoices();
  view_.EnableMainButtons();
}
