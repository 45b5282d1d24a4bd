/*
 * Defines the global Form2 pointer, null here, and builds a modal, titled dialog.
 */
#include "ui/manual/UnitDOC.h"

#include "ui/widgets/qt_text.h"

TForm2* Form2 = nullptr;

TForm2::TForm2(QWidget* parent) : QDialog(parent) {
  setObjectName("Form2");
  setWindowTitle(ToQString("Manual de Opera\347\343o"));
  setModal(true);
}
