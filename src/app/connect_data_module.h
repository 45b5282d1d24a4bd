#pragma once
// Points the main connection at the configured server and connects, before any window is
// shown.
class DataModule;
class SuiteSettings;

// False when the connection could not be made: the error box has been shown and the
// program must end at once with exit code 0. A database without forced writes (a copied or
// restored one) is told once, with a warning; the program goes on.
bool ConnectDataModule(DataModule& dm, const SuiteSettings& settings);
