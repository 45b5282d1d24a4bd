#pragma once
// A pop-up list panel of the loss panel: hidden at rest, placed and shown over the fields on
// demand, with a navy title bar, a read-only grid, an instruction line and its own "Enter"
// and "Esc" buttons. While it is open its "Esc" is the window's cancel button (the one
// before comes back when it closes); Enter that no control of the panel took presses
// "Enter", and Esc typed anywhere inside it presses "Esc". Named for assistive technology by
// its title, and so is its grid.
#include <QFrame>
#include <QPointer>

#include "data/main_buttons_view.h"

class QAbstractButton;
class QKeyEvent;
class QLabel;
class QPushButton;
class DBGrid;
class LossEntryPanel;

class PickerFrame : public QFrame, public virtual MainButtonsView {
  Q_OBJECT
 public:
  // A hidden child of the loss panel; `title` in CP1252.
  PickerFrame(LossEntryPanel& panel, const char* objectName, const char* titleObjectName, const char* title);
  ~PickerFrame() override;

  // The loss panel's main buttons, for every list alike.
  void DisableMainButtons() override;
  void EnableMainButtons() override;

  QLabel* titleBar = nullptr;
  DBGrid* grid = nullptr;
  QLabel* instructionLine = nullptr;
  QPushButton* enterButton = nullptr;   // the default button while the panel is open
  QPushButton* cancelButton = nullptr;  // the cancel button while the panel is open

 protected:
  LossEntryPanel& panel() const { return panel_; }

  // A line of text of the panel (CP1252) at its place: bold navy, the small lists' size.
  QLabel* makeLabel(const char* objectName, const char* text, const QRect& geometry);
  // A button of the panel (caption CP1252) at its place, the small lists' size: a focused
  // one leaves Enter to the panel.
  QPushButton* makeButton(const char* objectName, const char* caption, const QRect& geometry);
  // A button of the larger lists with its hint (tool tip and description): a focused one
  // takes Enter itself.
  QPushButton* makeHintedButton(const char* objectName, const char* caption, const char* hint,
                                const QRect& geometry);
  // The larger lists' grid, Arial 13 in its cells and titles, and their instruction line
  // (13 px bold), still to be placed.
  void useLargeGridFont();
  QLabel* makeInstructionLine(const QString& text);
  // Enter and Esc in the grid press "Enter" and "Esc".
  void letGridPressButtons();

  // Places and shows the panel over its siblings, makes its "Esc" the window's cancel button
  // and gives `focus` the focus where it can take it; otherwise (or with none given) the
  // panel takes the focus itself, so that typing never reaches a field under it.
  void openAt(const QRect& geometry, QWidget* focus);
  // Hides the panel; the window's cancel button before it comes back.
  void closePanel();
  // Gives the focus to a control that can take it (a failure is ignored).
  static void FocusIfPossible(QWidget* control);
  // Enter or Esc without modifiers: presses "Enter" or "Esc"; true when it did.
  bool pressButtonFor(const QKeyEvent* event);

  void keyPressEvent(QKeyEvent* event) override;
  bool focusNextPrevChild(bool next) override;

 private:
  LossEntryPanel& panel_;
  // The window's cancel button before the panel opened, given back when it closes.
  QPointer<QAbstractButton> cancelBefore_;
};
