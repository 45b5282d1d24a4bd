#pragma once
// The loss panel's main buttons as the rules of a list see them: off while the list is
// open, so that nothing else starts under it, and on again when it closes. Every list of
// the screen shares one implementation of it.
class MainButtonsView {
 public:
  virtual ~MainButtonsView() = default;
  virtual void DisableMainButtons() = 0;
  virtual void EnableMainButtons() = 0;
};
