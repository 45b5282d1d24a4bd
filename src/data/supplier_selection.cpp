#include "data/supplier_selection.h"

#include "store/data_module.h"
#include "store/schema.h"
#include "data/supplier_view.h"

SupplierSelection::SupplierSelection(DataModule& dm, SupplierView& view) : dm_(dm), view_(view) {}

void SupplierSelection::SupplierEntered() {
  supplierCompare_ = dm_.losses.list().fieldByName("FORNECEDOR").asText();
  supplierAtEntry_ = supplierCompare_;
}

void SupplierSelection::SupplierLeft() {
  if (dm_.losses.list().fieldByName("FORNECEDOR").asText() != supplierCompare_.str()) SearchSupplier();
}

void SupplierSelection::SearchSupplier() {
  const std::string text = view_.SupplierEditText();
  if (text.empty()) return;
  CachedDataSet& suppliers = dm_.suppliers.list();
  // The trade names that begin with the text, in name order: the ones equal to it come
  // first and side by side.
  dm_.suppliers.ReadStartingWith(text);
  Field& tradeName = suppliers.fieldByName("NOMEFANTASIA");
  if (suppliers.isEmpty() || tradeName.asText() != text) {
    dm_.suppliers.ReadAll();
    ShowList();
    return;
  }
  suppliers.next();
  if (suppliers.eof() || tradeName.asText() != text) {
    suppliers.first();
    dm_.losses.list().edit();
    dm_.losses.list().fieldByName("FORNECEDOR").setText(tradeName.asText());
    suppliers.close();
    supplierCompare_ = dm_.losses.list().fieldByName("FORNECEDOR").asText();
    return;
  }
  suppliers.first();
  ShowList();
}

void SupplierSelection::ShowList() {
  listing_ = true;
  view_.DisableMainButtons();
  view_.ShowSupplierChoices();
}

void SupplierSelection::AcceptChosenSupplier() {
  CachedDataSet& suppliers = dm_.suppliers.list();
  if (suppliers.active() && !suppliers.isEmpty()) {
    dm_.losses.list().edit();
    // A trade name longer than the loss keeps is stored cut; the edit shows, and leaving
    // it compares with, what was stored, so the name is not searched again.
    dm_.losses.list().fieldByName("FORNECEDOR").setText(suppliers.fieldByName("NOMEFANTASIA").asText());
    supplierCompare_ = dm_.losses.list().fieldByName("FORNECEDOR").asText();
  }
  CloseList();
  view_.SetSupplierEditText(supplierCompare_);
  view_.FocusMotiveBox();
}

void SupplierSelection::GiveUpSuppliers() {
  view_.SetSupplierEditText(supplierAtEntry_);
  dm_.losses.list().edit();
  dm_.losses.list().fieldByName("FORNECEDOR").setText(supplierAtEntry_.str());
  supplierCompare_ = dm_.losses.list().fieldByName("FORNECEDOR").asText();
  CloseList();
  view_.FocusMotiveBox();
}

void SupplierSelection::CloseList() {
  listing_ = false;
  view_.HideSupplierChoices();
  view_.EnableMainButtons();
  dm_.suppliers.list().close();
}
