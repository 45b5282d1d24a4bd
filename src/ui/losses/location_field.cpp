/*
 * Links the loss panel's location box to the location check through the LocationView calls: reads
 * its text, sets its text and focuses it.
 */
#include "ui/losses/location_field.h"

#include "ui/losses/entry_panel.h"
#include "ui/widgets/db_combo_box.h"
#include "ui/widgets/qt_text.h"

LocationField::LocationField(LossEntryPanel& panel) : QObject(&panel), panel_(panel) {}

std::string LocationField::LocationBoxText() { return FromQString(panel_.locationBox->text()); }

void LocationField::SetLocationBoxText(const std::string& text) { panel_.locationBox->setText(ToQString(text)); }

void LocationField::FocusLocationBox() {
  DBComboBox* box = panel_.locationBox;
  // Focus is skipped if the box is disabled or would not be shown.
  if (box->isEnabled() && box->isVisibleTo(box->window())) box->setFocus(Qt::OtherFocusReason);
}
