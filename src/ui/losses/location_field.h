#pragma once
// The location box's part of the loss screen: the location check runs when the box is
// entered and left.
#include <QObject>

#include "data/location_view.h"

class LocationCheck;
class LossEntryPanel;

class LocationField : public QObject, public LocationView {
  Q_OBJECT

 public:
  // Lives with the panel (its Qt child).
  explicit LocationField(LossEntryPanel& panel);

  // The check the box runs (nullptr: none).
  void setCheck(LocationCheck* check) { check_ = check; }

  // LocationView
  std::string LocationBoxText() override;
  void SetLocationBoxText(const std::string& text) override;
  void FocusLocationBox() override;

 private:
  LossEntryPanel& panel_;
  LocationCheck* check_ = nullptr;
};
