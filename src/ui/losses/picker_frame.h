#pragma once
// A pop-up panel of the loss panel: hidden at rest, placed and shown over the fields on
// demand, with a navy title bar and its own "Enter" and "Esc" buttons, which are the
// default and cancel buttons while it is open: Enter and Esc typed anywhere inside it press
// them, and Esc typed elsewhere in the window too. Named for assistive technology by its title.
#include <QFrame>
#include <QPointer>

class QAbstractButton;
class QKeyEvent;
class QLabel;
class QPushButton;

class PickerFrame : public QFrame {
  Q_OBJECT
 public:
  // `title` in CP1252.
  PickerFrame(QWidget* parent, const char* objectName, const char* titleObjectName, const char* title);

  QLabel* titleBar = nullptr;

 protected:
  // The "Enter" or "Esc" button of the panel, at its place.
  QPushButton* makeButton(const char* objectName, const char* caption, const QRect& geometry);
  // A line of text of the panel (CP1252), at its place.
  QLabel* makeLabel(const char* objectName, const char* text, const QRect& geometry);
  void setButtons(QPushButton* defaultButton, QPushButton* cancelButton);
  // Places and shows the panel over its siblings and gives `focus` the focus.
  void openAt(const QRect& geometry, QWidget* focus);
  void closePanel();
  // Enter or Esc: presses the default or cancel button; true when it did.
  bool pressButtonFor(const QKeyEvent* event);

  void keyPressEvent(QKeyEvent* event) override;

 private:
  QPushButton* default_ = nullptr;
  QPushButton* cancel_ = nullptr;
  // The window's cancel button before the panel opened, given back when it closes.
  QPointer<QAbstractButton> windowCancel_;
  bool open_ = false;
};
