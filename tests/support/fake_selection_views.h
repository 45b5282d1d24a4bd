#pragma once
// The loss screen as the lot, supplier and location selections see it, without a screen:
// the texts a test sets, and what the selections did to the screen.
#include <string>

#include "data/location_view.h"
#include "data/lot_view.h"
#include "data/supplier_view.h"

// The main buttons and the focus, shared by the three views of one screen.
struct FakeScreen {
  bool mainButtonsEnabled = true;
  std::string focus;  // "supplier", "motive", "location" after the last focus move
};

class FakeLotView : public LotView {
 public:
  explicit FakeLotView(FakeScreen& screen) : screen_(screen) {}
  std::string componentText, lotText, supplierText;
  bool listShown = false;
  int timesShown = 0;

  std::string ComponentEditText() override { return componentText; }
  std::string LotEditText() override { return lotText; }
  void SetLotEditText(const std::string& text) override { lotText = text; }
  void SetSupplierEditText(const std::string& text) override { supplierText = text; }
  void DisableMainButtons() override { screen_.mainButtonsEnabled = false; }
  void EnableMainButtons() override { screen_.mainButtonsEnabled = true; }
  void ShowLotChoices() override {
    listShown = true;
    ++timesShown;
  }
  void HideLotChoices() override { listShown = false; }
  void FocusSupplierEdit() override { screen_.focus = "supplier"; }

 private:
  FakeScreen& screen_;
};

class FakeSupplierView : public SupplierView {
 public:
  explicit FakeSupplierView(FakeScreen& screen) : screen_(screen) {}
  std::string supplierText;
  bool listShown = false;

  std::string SupplierEditText() override { return supplierText; }
  void SetSupplierEditText(const std::string& text) override { supplierText = text; }
  void DisableMainButtons() override { screen_.mainButtonsEnabled = false; }
  void EnableMainButtons() override { screen_.mainButtonsEnabled = true; }
  void ShowSupplierChoices() override { listShown = true; }
  void HideSupplierChoices() override { listShown = false; }
  void FocusMotiveBox() override { screen_.focus = "motive"; }

 private:
  FakeScreen& screen_;
};

class FakeLocationView : public LocationView {
 public:
  explicit FakeLocationView(FakeScreen& screen) : screen_(screen) {}
  std::string locationText;

  std::string LocationBoxText() override { return locationText; }
  void SetLocationBoxText(const std::string& text) override { locationText = text; }
  void FocusLocationBox() override { screen_.focus = "location"; }

 private:
  FakeScreen& screen_;
};
