#pragma once
// The location of a loss: "Almoxarifado" (the store room) by default, otherwise one of the
// locations of TABLAB in TABLAB's own spelling. With a single TABLAB row every loss is
// kept there.
#include <string>

class DataModule;
class LocationView;

// The default location, which need not be in TABLAB.
extern const char* const kStoreRoom;
// Shown when the location is neither in TABLAB nor the store room.
extern const char* const kInvalidLocation;

class LocationCheck {
 public:
  // The data module and the view must outlive the object.
  LocationCheck(DataModule& dm, LocationView& view);
  LocationCheck(const LocationCheck&) = delete;
  LocationCheck& operator=(const LocationCheck&) = delete;

  // The location box got the focus: an empty box shows the store room.
  void LocationEntered();
  // The location box lost the focus: the loss's location is checked against TABLAB.
  void LocationLeft();

 private:
  DataModule& dm_;
  LocationView& view_;
};
