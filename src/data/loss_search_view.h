#pragma once
// What the loss search needs from the screen: the texts of its three edits, the focus on
// its controls, the panel shown and hidden (with the loss panel's main buttons off while it
// is open), and a way to run work on the user-interface thread after what it does now (the
// loss list read on the reader's thread is put in place there). The screen implements it;
// tests fake it.
#include <functional>
#include <string>

enum class SearchControl { DateEdit, ComponentEdit, SupplierEdit, DateGrid, ComponentGrid, SupplierGrid };

class LossSearchView {
 public:
  virtual ~LossSearchView() = default;
  virtual std::string DateSearchText() = 0;
  virtual std::string ComponentSearchText() = 0;
  virtual void SetComponentSearchText(const std::string& text) = 0;
  virtual std::string SupplierSearchText() = 0;
  virtual void Focus(SearchControl control) = 0;
  // Main buttons off; the panel placed over the loss panel and shown, no focus given.
  virtual void ShowSearchPanel() = 0;
  // Main buttons on; the panel hidden.
  virtual void HideSearchPanel() = 0;
  // Runs `work` on the user-interface thread, later; callable from any thread.
  virtual void PostToScreen(std::function<void()> work) = 0;
};
