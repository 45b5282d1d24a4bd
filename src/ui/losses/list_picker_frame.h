#pragma once
// A choice list shown over the loss panel: a hidden child frame with a navy title bar, a
// read-only grid, an instruction line and an "Enter" and an "Esc" button. While it is
// shown its "Esc" is the window's cancel button (the one before comes back when it hides),
// and Enter that no control of the list took presses its default button. The frame is
// named by its title for assistive technology.
#include <QFrame>
#include <QPointer>

class QAbstractButton;
class QLabel;
class QPushButton;
class DBGrid;
class LossEntryPanel;
class MainWindow;

class ListPickerFrame : public QFrame {
  Q_OBJECT

 public:
  // A child of the window's loss panel; `title` and the button captions are CP1252.
  ListPickerFrame(MainWindow& window, const char* name, const char* title, QWidget* parent);

  // Places the frame, shows it on top and makes its "Esc" the cancel button.
  void ShowAt(const QRect& geometry);
  // Hides the frame; the cancel button before it comes back.
  void HideList();

  QLabel* titleBar = nullptr;
  DBGrid* grid = nullptr;
  QLabel* instructionLine = nullptr;
  QPushButton* enterButton = nullptr;
  QPushButton* cancelButton = nullptr;

 protected:
  LossEntryPanel& panel() const;
  // Gives the focus to a control that can take it (a failure is ignored).
  static void FocusIfPossible(QWidget* control);
  // The button Enter presses when no control of the list took it (nullptr: none).
  void setDefaultButton(QPushButton* button) { defaultButton_ = button; }
  void keyPressEvent(QKeyEvent* event) override;

 private:
  MainWindow& window_;
  QPointer<QAbstractButton> cancelBefore_;
  QPushButton* defaultButton_ = nullptr;
};
