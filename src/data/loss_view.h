#pragma once
// What the loss rules need from the loss screen: the texts shown in the date and component
// edits, and the focus on the date edit. The screen implements it; tests fake it.
#include <string>

class LossView {
 public:
  virtual ~LossView() = default;
  virtual std::string DateEditText() = 0;
  virtual std::string ComponentEditText() = 0;
  // Gives the focus to the date edit; a failure is ignored.
  virtual void FocusDateEdit() = 0;
};
