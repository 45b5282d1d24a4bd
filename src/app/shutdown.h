#pragma once
// What closing the main window does, whatever closed it: the suite's in-use marker file
// goes, the open datasets close, loss rows without lot, supplier or component are deleted
// for every station, and the suite's tool Pormundel.exe is started with PERDAS.
class DataModule;

// Errors (the DELETE on a lost connection) reach the caller: the close is then abandoned
// and Pormundel.exe is not started.
void FormCloseSteps(DataModule& dm);
