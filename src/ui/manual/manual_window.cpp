#include "ui/manual/manual_window.h"

#include "ui/widgets/qt_text.h"

ManualWindow::ManualWindow(QWidget* parent) : QDialog(parent) {
  setObjectName("Form2");
  setWindowTitle(ToQString("Manual de Opera\347\343o"));
  setModal(true);
}
