#pragma once
// The location box's part of the loss screen, as the location check sees it.
#include <QObject>

#include "data/location_view.h"

class LossEntryPanel;

class LocationField : public QObject, public LocationView {
  Q_OBJECT

 public:
  // Lives with the panel (its Qt child).
  explicit LocationField(LossEntryPanel& panel);

  // LocationView
  std::string LocationBoxText() override;
  void SetLocationBoxText(const std::string& text) override;
  void FocusLocationBox() override;

 private:
  LossEntryPanel& panel_;
};
