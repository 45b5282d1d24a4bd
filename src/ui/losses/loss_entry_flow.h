#pragma once
// The keyboard flow of the loss screen in one place: which rule runs when an entry field
// is entered or left, when a list's button is pressed, and when the panel's exit, order
// and search controls are used. The views only show and tell; the connections live as long
// as this object, which goes before the workstation's capabilities.
#include <QObject>

class LossScreen;
class MainWindow;
class Workstation;

class LossEntryFlow : public QObject {
  Q_OBJECT
 public:
  // The parts of the flow; the program connects them all, a test of one part of the panel
  // may connect only that part.
  enum Part {
    List = 1,        // the list's order buttons and "Sair"
    Component = 2,   // the component edit and its choice list
    Units = 4,       // the unit edit, the unit list and the quantity edit
    Lot = 8,         // the lot edit and the lot list
    Supplier = 16,   // the supplier edit and the supplier list
    Location = 32,   // the location box
    Search = 64,     // "Pesquisa" and the search panel
    All = 127,
  };

  // `window`: the main window whose activation the loss rules follow (none where the loss
  // panel is shown alone).
  LossEntryFlow(LossScreen& screen, Workstation& workstation, MainWindow* window = nullptr, int parts = All);
};
