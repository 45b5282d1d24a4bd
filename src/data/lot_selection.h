#pragma once
// The lot of a loss: leaving the lot edit checks a typed lot against the stock position of
// the component (ESTLOTE by component name and lot) and takes the lot's supplier; an empty
// lot, or one the component has not in stock, opens the list of the component's lots.
// The list is read through EstLote and never edits it.
#include <string>

#include "platform/bounded_text.h"

class DataModule;
class LotView;

// "Não existe nenhum registro de "<component>" no estoque."
std::string NoStockMessage(const std::string& component);

class LotSelection {
 public:
  // The data module and the view must outlive the object.
  LotSelection(DataModule& dm, LotView& view);
  LotSelection(const LotSelection&) = delete;
  LotSelection& operator=(const LotSelection&) = delete;

  // The lot edit got the focus: its text is what leaving it compares with.
  void LotEntered();
  // The lot edit lost the focus: the lot check.
  void LotLeft();
  // "Enter" of the lot list: the loss takes the current row's lot and supplier.
  void TakeLot();
  // "Esc" of the lot list: lot and supplier texts emptied.
  void GiveUpLots();

  // True while the lot list is shown.
  bool listing() const { return listing_; }
  const std::string& lotAtEntry() const { return lotAtEntry_; }

 private:
  void ListLots(const std::string& component);
  void CloseList();

  DataModule& dm_;
  LotView& view_;
  BoundedText<30> lotAtEntry_;
  bool listing_ = false;
};
