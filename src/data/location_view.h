#pragma once
// What the location check needs from the loss screen: the location box's text and the
// focus back on it. The screen implements it; tests fake it.
#include <string>

class LocationView {
 public:
  virtual ~LocationView() = default;
  virtual std::string LocationBoxText() = 0;
  // Sets the text as typing would (written into the loss when the box is left).
  virtual void SetLocationBoxText(const std::string& text) = 0;
  // A failure is ignored.
  virtual void FocusLocationBox() = 0;
};
