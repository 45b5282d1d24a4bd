#pragma once
// The loss screen as the loss rules see it, without a screen: the date and component texts
// a test sets, and a count of the times the rules put the focus on the date.
#include <string>
#include "data/loss_view.h"

class FakeLossView : public LossView {
 public:
  std::string dateText;
  std::string componentText;
  int dateFocused = 0;

  std::string DateEditText() override { return dateText; }
  std::string ComponentEditText() override { return componentText; }
  void FocusDateEdit() override { ++dateFocused; }
};
