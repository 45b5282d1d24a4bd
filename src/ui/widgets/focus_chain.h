#pragma once
// "Enter acts as Tab": the focus goes to the next control of the window, in tab order,
// that can take it (enabled, visible, taking focus by Tab), exactly as Tab would.
class QWidget;

// False when no other control can take the focus.
bool FocusNextInTabOrder(QWidget* from);
