/*
 * Keeps the unit and quantity of the current loss in line with the chosen component. A unit typed
 * in the unit edit is lowered, cut to the column width and taken only when the Unidades list holds
 * it exactly; otherwise the picker opens with the main buttons off until it closes. Confirming the
 * picker stores the highlighted unit and then rewrites a kg or g loss into ml through the
 * component's density, while leaving it stores the unit alone. Every write into the loss goes
 * through EditLoss, and pickerOpen_ follows whether the picker is shown.
 */
#include "data/loss_units.h"

#include <cmath>

#include "data/component_choice.h"
#include "store/data_module.h"
#include "data/loss_units_view.h"
#include "data/quantity.h"
#include "platform/messages.h"
#include "platform/text.h"

namespace {

// Width of the unit column: typed text is cut to four characters before the lookup, so "litros" is
// looked up as "litr".
constexpr std::size_t kUnitWidth = 4;  // UNIDADES.UNIDADE

}  // namespace

const char* const kDensityMissing =
    "Densidade do componente n\343o cadastrada. A quantidade e a unidade foram mantidas como digitadas.";

std::string UnitAdjustedMessage(const std::string& from, const std::string& to) {
  return "ATEN\307\303O: A UNIDADE \"" + from + "\" informada est\341 sendo alterada para \"" + to +
         "\". A QUANTIDADE e o PRE\307O tamb\351m est\343o sendo ajustados automaticamente" +
         " para manter a compatibilidade com a unidade \"" + to + "\".";
}

std::string QuantityHintText(const std::string& unit) {
  return "<-- Aten\347\343o: Informar a quantidade em \"" + unit + "\"";
}

LossUnits::LossUnits(DataModule& dm, ComponentChoice& component, LossUnitsView& view)
    : dm_(dm), component_(component), view_(view) {}

void LossUnits::EditLoss() {
  const DataSetState state = dm_.losses.list().state();
  // Only a browsing loss is put into edit; a loss already being edited or inserted keeps its
  // state.
  if (state != DataSetState::Edit && state != DataSetState::Insert) dm_.losses.list().edit();
}

void LossUnits::CheckTypedUnit() {
  // The edit is rewritten with the lowered, cut text, so what the user sees is what is compared
  // and stored.
  const std::string unit = CutTo(LowerAscii(view_.UnitEditText()), kUnitWidth);
  view_.SetUnitEditText(unit);
  CachedDataSet& units = dm_.units.list();
  if (!units.active()) units.open();
  // findNearest may land on a row that is only near, so the unit is compared exactly next; typing
  // "k" that lands on "kg" still opens the picker.
  if (!units.isEmpty()) units.findNearest({Value::MakeText(unit)});
  if (!units.isEmpty() && units.fieldByName("UNIDADE").asText() == unit) {
    EditLoss();
    dm_.losses.list().fieldByName("UNIDADE").setText(unit);
    return;
  }
  OpenPicker();
}

void LossUnits::OpenPicker() {
  view_.DisableMainButtons();
  pickerOpen_ = true;
  view_.ShowUnitPicker();
}

void LossUnits::StoreHighlightedUnit() {
  CachedDataSet& units = dm_.units.list();
  // An empty table has no unit to give: the loss keeps its own.
  if (!units.active() || units.isEmpty()) return;
  EditLoss();
  dm_.losses.list().fieldByName("UNIDADE").setText(units.fieldByName("UNIDADE").asText());
}

void LossUnits::ConfirmUnit() {
  // The unit is stored first because the adjustment reads the loss's UNIDADE to decide whether to
  // convert.
  StoreHighlightedUnit();
  AdjustQuantityToComponentUnit();
  ClosePicker();
}

void LossUnits::LeaveUnitPicker() {
  StoreHighlightedUnit();
  ClosePicker();
}

void LossUnits::ClosePicker() {
  view_.EnableMainButtons();
  pickerOpen_ = false;
  view_.HideUnitPicker();
}

void LossUnits::AdjustQuantityToComponentUnit() {
  if (!dm_.losses.list().active() || dm_.losses.list().isEmpty()) return;
  const std::string lossUnit = dm_.losses.list().fieldByName("UNIDADE").asText();
  const std::string& componentUnit = component_.unit.str();
  // Only a component kept in "ml" is converted, and only from a different loss unit.
  if (lossUnit == componentUnit || componentUnit != "ml") return;
  double perMillilitre;
  // Factor that turns the loss unit into grams: kg gives 1000, g gives 1; any other unit is left
  // alone.
  if (lossUnit == "kg")
    perMillilitre = 1000;
  else if (lossUnit == "g")
    perMillilitre = 1;
  else
    return;
  // Without a density nothing can be divided: quantity and unit stay as typed.
  const double density = component_.density;
  // The negated test is also true for NaN, so NaN, zero, negative and infinite densities all show
  // the message and leave the loss untouched.
  if (!(density > 0) || !std::isfinite(density)) {
    ShowMessage(kDensityMissing);
    return;
  }
  ShowMessage(UnitAdjustedMessage(lossUnit, componentUnit));
  EditLoss();
  // For example 2 kg of a component with density 0.8 becomes 2 * 1000 / 0.8 = 2500, written as
  // "2500".
  const double quantity = dm_.losses.list().fieldByName("QUANTIDADE").asFloat() * perMillilitre / density;
  dm_.losses.list().fieldByName("QUANTIDADE").setText(FormatAdjustedQuantity(quantity));
  dm_.losses.list().fieldByName("UNIDADE").setText(componentUnit);
}

void LossUnits::ShowQuantityHint() { view_.ShowQuantityHint(QuantityHintText(component_.unit.str())); }

void LossUnits::CheckQuantity() {
  const std::optional<double> quantity = ReadQuantity(view_.QuantityEditText());
  // An unreadable text, zero, a negative or NaN is refused; the focus goes back to the quantity
  // edit and the hint stays shown.
  if (!quantity || !(*quantity > 0)) {
    ShowMessage(kInvalidQuantity);
    view_.FocusQuantityEdit();
    return;
  }
  view_.HideQuantityHint();
}
