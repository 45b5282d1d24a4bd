/*
 * Two independent fakes: each getter returns whatever text the test stored in the public fields,
 * and each command only flips a flag or bumps a counter, so a test fills the fields, runs a rule,
 * then reads them back.
 */
#pragma once
// The loss screen as the component look-up and the units see it, without a screen: the
// texts of the edits a test sets, and what the rules did to the screen, recorded.
#include <string>

#include "data/component_lookup_view.h"
#include "data/loss_units_view.h"

class FakeComponentView : public ComponentLookupView {
 public:
  std::string componentText, lotText, supplierText, dcbText;
  bool listShown = false;
  bool buttonsEnabled = true;
  // Counts calls to CloseChoiceList, which is the only thing that increments it.
  int componentFocused = 0;

  std::string ComponentEditText() override { return componentText; }
  std::string LotEditText() override { return lotText; }
  std::string SupplierEditText() override { return supplierText; }
  std::string DcbEditText() override { return dcbText; }
  void DisableMainButtons() override { buttonsEnabled = false; }
  void EnableMainButtons() override { buttonsEnabled = true; }
  void ShowChoiceList() override { listShown = true; }
  // Closing the list also re-enables the main buttons, even if EnableMainButtons was never called,
  // and counts one focus move back to the component edit.
  void CloseChoiceList() override {
    ++componentFocused;
    buttonsEnabled = true;
    listShown = false;
  }
};

class FakeUnitsView : public LossUnitsView {
 public:
  std::string unitText, quantityText, hint;
  bool hintShown = false;
  bool pickerShown = false;
  bool buttonsEnabled = true;
  // Counts calls to FocusQuantityEdit; it starts at zero for each new fake.
  int quantityFocused = 0;

  std::string UnitEditText() override { return unitText; }
  void SetUnitEditText(const std::string& text) override { unitText = text; }
  std::string QuantityEditText() override { return quantityText; }
  void FocusQuantityEdit() override { ++quantityFocused; }
  // The text stays after HideQuantityHint; only hintShown tells whether the hint is showing.
  void ShowQuantityHint(const std::string& text) override {
    hint = text;
    hintShown = true;
  }
  void HideQuantityHint() override { hintShown = false; }
  void DisableMainButtons() override { buttonsEnabled = false; }
  void EnableMainButtons() override { buttonsEnabled = true; }
  void ShowUnitPicker() override { pickerShown = true; }
  void HideUnitPicker() override { pickerShown = false; }
};
