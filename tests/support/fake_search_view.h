#pragma once
// The search panel as the loss search sees it, without a screen: the texts of its edits,
// the control last given the focus, whether it is shown, and the work posted to the
// user-interface thread, which the test runs when it wants (runPosted).
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "data/loss_search_view.h"

class FakeSearchView : public LossSearchView {
 public:
  std::string dateText, componentText, supplierText;
  std::optional<SearchControl> focused;
  bool shown = false;

  std::string DateSearchText() override { return dateText; }
  std::string ComponentSearchText() override { return componentText; }
  void SetComponentSearchText(const std::string& text) override { componentText = text; }
  std::string SupplierSearchText() override { return supplierText; }
  void Focus(SearchControl control) override { focused = control; }
  void ShowSearchPanel() override { shown = true; }
  void HideSearchPanel() override { shown = false; }
  void PostToScreen(std::function<void()> work) override {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      posted_.push_back(std::move(work));
    }
    arrived_.notify_all();
  }

  // Waits until work has been posted (or `done` holds) and runs it on this thread; repeats
  // until `done` holds.
  void runPostedUntil(const std::function<bool()>& done) {
    while (!done()) {
      std::function<void()> work;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        arrived_.wait(lock, [&] { return !posted_.empty(); });
        work = std::move(posted_.front());
        posted_.pop_front();
      }
      work();
    }
  }

 private:
  std::mutex mutex_;
  std::condition_variable arrived_;
  std::deque<std::function<void()>> posted_;
};
