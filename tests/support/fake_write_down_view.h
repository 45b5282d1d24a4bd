#pragma once
// The loss screen as the stock write-down sees it, without a screen: records every change
// of the busy state in order ("busy", "idle", "caption:...", "hide label", "repaint") and
// can run a test's action at a point of the run (another workstation acting meanwhile).
#include <functional>
#include <string>
#include <utility>
#include <vector>
#include "stock/write_down_view.h"

class FakeWriteDownView : public WriteDownView {
 public:
  std::vector<std::string> calls;
  bool busy = false;
  bool labelShown = false;
  std::string caption = "Verificando estoque";
  // Run once when the caption becomes the one given / when the label is hidden before the
  // lot is stored; each is cleared before it runs.
  std::string captionTrigger;
  std::function<void()> onCaption;
  std::function<void()> onHideLabel;

  void SetWriteDownBusy(bool on) override {
    calls.push_back(on ? "busy" : "idle");
    busy = on;
    labelShown = on;
  }
  void SetWriteDownCaption(const std::string& text) override {
    calls.push_back("caption:" + text);
    caption = text;
    if (onCaption && text == captionTrigger) std::exchange(onCaption, nullptr)();
  }
  void HideWriteDownLabel() override {
    calls.push_back("hide label");
    labelShown = false;
    if (onHideLabel) std::exchange(onHideLabel, nullptr)();
  }
  void RepaintWriteDown() override { calls.push_back("repaint"); }
};
