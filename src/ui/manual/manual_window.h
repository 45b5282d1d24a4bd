#pragma once
// The manual window Form2. Start-up creates it hidden; its pages come with the manual.
#include <QDialog>

class ManualWindow : public QDialog {
  Q_OBJECT

 public:
  explicit ManualWindow(QWidget* parent = nullptr);
};
