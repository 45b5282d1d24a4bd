#pragma once
// The units and the quantity of the loss screen: the typed unit is taken when UNIDADES
// holds it as typed (in lower case), else the unit picker opens; a unit confirmed in the
// picker rewrites a loss typed in kilograms or grams into millilitres for a component kept
// in millilitres (by its density); the quantity edit shows the component's unit as a hint
// and accepts only a positive number.
#include <string>

class DataModule;
class LossUnitsView;
struct ComponentChoice;

// The message shown when the unit `from` of a loss is rewritten into the component's `to`.
std::string UnitAdjustedMessage(const std::string& from, const std::string& to);
// A component kept in millilitres without a density: nothing can be converted.
extern const char* const kDensityMissing;
// "<-- Atenção: Informar a quantidade em "unit"".
std::string QuantityHintText(const std::string& unit);

class LossUnits {
 public:
  // The data module, the component choice and the view must outlive the object.
  LossUnits(DataModule& dm, ComponentChoice& component, LossUnitsView& view);
  LossUnits(const LossUnits&) = delete;
  LossUnits& operator=(const LossUnits&) = delete;

  // The unit edit was left.
  void CheckTypedUnit();
  // The picker's "Enter": the highlighted unit, with the quantity adjusted to it.
  void ConfirmUnit();
  // The picker's "Esc": the highlighted unit, the quantity as typed.
  void LeaveUnitPicker();
  // The current loss in kilograms or grams of a component kept in millilitres: quantity
  // and unit rewritten into millilitres by the component's density.
  void AdjustQuantityToComponentUnit();
  // The quantity edit was entered / left.
  void ShowQuantityHint();
  void CheckQuantity();

  bool pickerOpen() const { return pickerOpen_; }

 private:
  void OpenPicker();
  // The loss takes the unit of the picker's current row.
  void StoreHighlightedUnit();
  void ClosePicker();
  void EditLoss();

  DataModule& dm_;
  ComponentChoice& component_;
  LossUnitsView& view_;
  bool pickerOpen_ = false;
};
