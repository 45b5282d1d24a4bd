#pragma once
// The supplier of a loss: leaving the supplier edit with a changed supplier looks it up in
// the supplier register by trade name. A trade name that is the only one equal to the
// typed text is taken at once; otherwise the register opens as a list: over the suppliers
// whose trade name begins with the text when two share the name, else the whole register.
// The loss keeps 35 characters of a trade name (PERDAS.FORNECEDOR).
#include <string>

#include "platform/bounded_text.h"

class DataModule;
class SupplierView;

class SupplierSelection {
 public:
  // The data module and the view must outlive the object.
  SupplierSelection(DataModule& dm, SupplierView& view);
  SupplierSelection(const SupplierSelection&) = delete;
  SupplierSelection& operator=(const SupplierSelection&) = delete;

  // The supplier edit got the focus: the loss's supplier is what leaving compares with
  // and what giving up the list restores.
  void SupplierEntered();
  // The supplier edit lost the focus: a changed supplier is searched.
  void SupplierLeft();
  // Looks the supplier edit's text up in the register (nothing for an empty text).
  void SearchSupplier();
  // The list's current row becomes the loss's supplier; the focus goes to the motive.
  void AcceptChosenSupplier();
  // "Esc" of the list: the supplier of the entry comes back; the focus goes to the motive.
  void GiveUpSuppliers();

  // True while the supplier list is shown.
  bool listing() const { return listing_; }
  const std::string& supplierAtEntry() const { return supplierAtEntry_; }
  const std::string& supplierCompare() const { return supplierCompare_; }

 private:
  void ShowList();
  void CloseList();

  DataModule& dm_;
  SupplierView& view_;
  BoundedText<50> supplierAtEntry_;
  BoundedText<50> supplierCompare_;
  bool listing_ = false;
};
