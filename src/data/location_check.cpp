/*
 * Fills in and checks the location of the current loss against the locations list, falling back to
 * the store room and taking the list's own spelling of a match.
 */
#include "data/location_check.h"

#include "store/data_module.h"
#include "data/location_view.h"
#include "platform/messages.h"
#include "platform/text.h"

const char* const kStoreRoom = "Almoxarifado";
const char* const kInvalidLocation =
    "Usando o mouse, clique no campo LOCAL e selecione um dos locais v\341lidos para este campo. "
    "Depois tecle <ENTER>";

LocationCheck::LocationCheck(DataModule& dm, LocationView& view) : dm_(dm), view_(view) {}

void LocationCheck::LocationEntered() {
  if (view_.LocationBoxText().empty()) view_.SetLocationBoxText(kStoreRoom);
}

void LocationCheck::LocationLeft() {
  Field& location = dm_.losses.list().fieldByName("LABORATORIO");
  if (location.asText().empty()) {
    dm_.losses.list().edit();
    location.setText(kStoreRoom);
  }
  CachedDataSet& places = dm_.locations.list();
  places.close();
  places.open();
  Field& place = places.fieldByName("LABORATORIO");
  // A list of one row overrides whatever was typed, the store room included.
  if (places.recordCount() == 1) {
    dm_.losses.list().edit();
    location.setText(place.asText());
    places.close();
    return;
  }
  bool found = false;
  const std::string wanted = UpperAscii(location.asText());
  // Matches ignore a-z case, but the store-room test below is exact, so almoxarifado typed and not
  // on the list draws the message.
  for (places.first(); !places.eof(); places.next()) {
    if (UpperAscii(place.asText()) != wanted) continue;
    if (location.asText() != place.asText()) {
      dm_.losses.list().edit();
      location.setText(place.asText());
    }
    found = true;
    break;
  }
  if (!found && location.asText() != kStoreRoom) {
    ShowMessage(kInvalidLocation);
    view_.FocusLocationBox();
  }
  places.close();
}
