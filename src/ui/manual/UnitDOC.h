#pragma once
// The manual window Form2. Start-up creates it hidden; its pages come with the manual.
#include <QDialog>

class TForm2 : public QDialog {
  Q_OBJECT

 public:
  explicit TForm2(QWidget* parent = nullptr);
};

extern TForm2* Form2;
