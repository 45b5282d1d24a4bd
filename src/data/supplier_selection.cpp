#include "data/supplier_selection.h"

#include "data/data_module.h"
#include "data/schema.h"
#include "data/supplier_view.h"

SupplierSelection::SupplierSelection(DataModule& dm, SupplierView& view) : dm_(dm), view_(view) {}

void SupplierSelection::SupplierEntered() {
  supplierCompare_ = dm_.PerdasFORNECEDOR().asText();
  supplierAtEntry_ = supplierCompare_;
}

void SupplierSelection::SupplierLeft() {
  if (dm_.PerdasFORNECEDOR().asText() != supplierCompare_.str()) SearchSupplier();
}

void SupplierSelection::SearchSupplier() {
  const std::string text = view_.SupplierEditText();
  if (text.empty()) return;
  CachedDataSet& suppliers = dm_.Forneced;
  SqlDataSet& select = dm_.SQLS_Forneced;
  // The trade names that begin with the text, in name order: the ones equal to it come
  // first and side by side. The text is a value, not a pattern.
  suppliers.close();
  select.setCommandText("Select " + SupplierColumnList() +
                            " from FORNECED where NOMEFANTASIA starting with ? order by NOMEFANTASIA",
                        {Value::MakeText(text)});
  suppliers.open();
  Field& tradeName = suppliers.fieldByName("NOMEFANTASIA");
  if (suppliers.isEmpty() || tradeName.asText() != text) {
    suppliers.close();
    select.setCommandText("Select " + SupplierColumnList() + " from FORNECED order by NOMEFANTASIA");
    suppliers.open();
    ShowList();
    return;
  }
  suppliers.next();
  if (suppliers.eof() || tradeName.asText() != text) {
    suppliers.first();
    dm_.Perdas.edit();
    dm_.PerdasFORNECEDOR().setText(tradeName.asText());
    suppliers.close();
    supplierCompare_ = dm_.PerdasFORNECEDOR().asText();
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
  CachedDataSet& suppliers = dm_.Forneced;
  if (suppliers.active() && !suppliers.isEmpty()) {
    dm_.Perdas.edit();
    // A trade name longer than the loss keeps is stored cut; the edit shows, and leaving
    // it compares with, what was stored, so the name is not searched again.
    dm_.PerdasFORNECEDOR().setText(suppliers.fieldByName("NOMEFANTASIA").asText());
    supplierCompare_ = dm_.PerdasFORNECEDOR().asText();
  }
  CloseList();
  view_.SetSupplierEditText(supplierCompare_);
  view_.FocusMotiveBox();
}

void SupplierSelection::GiveUpSuppliers() {
  view_.SetSupplierEditText(supplierAtEntry_);
  dm_.Perdas.edit();
  dm_.PerdasFORNECEDOR().setText(supplierAtEntry_.str());
  supplierCompare_ = dm_.PerdasFORNECEDOR().asText();
  CloseList();
  view_.FocusMotiveBox();
}

void SupplierSelection::CloseList() {
  listing_ = false;
  view_.HideSupplierChoices();
  view_.EnableMainButtons();
  dm_.Forneced.close();
}
