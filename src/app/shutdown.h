#pragma once
// What closing the main window does, whatever closed it: the suite's in-use marker file
// goes, the open datasets close, loss rows without lot, supplier or component are deleted
// for every station (what their write-downs took goes back to the stock), and the suite's tool Pormundel.exe is started with PERDAS.
#include <string>

class DataModule;

// The steps never stop the close: when the clean-up DELETE cannot run (the server is gone,
// the rows are locked) the other steps still run and the reason is given back (empty when
// everything ran), for the window to tell the user before it closes.
std::string FormCloseSteps(DataModule& dm);
