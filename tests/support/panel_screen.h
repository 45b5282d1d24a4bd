#pragma once
// The loss panel alone in a window of its own, with the parts made over it, as the screen
// of a workstation: the panel's tests and the benchmarks of its lists build it.
#include <QWidget>

#include <memory>

#include "app/workstation.h"
#include "ui/losses/entry_panel.h"
#include "ui/losses/loss_screen.h"

class PanelScreen : public WorkstationScreen {
 public:
  explicit PanelScreen(DataModule& dm) : window(std::make_unique<QWidget>()) {
    window->resize(806, 600);
    panel = new LossEntryPanel(dm, window.get());
    parts = std::make_unique<LossScreen>(*panel, dm);
  }
  WorkstationViews views() override { return parts->views(); }

  std::unique_ptr<QWidget> window;
  LossEntryPanel* panel = nullptr;
  std::unique_ptr<LossScreen> parts;
};

