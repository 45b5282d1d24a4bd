#pragma once
// Points the main connection at the configured server and connects, before any window is
// shown.
class TDM;

// False when the connection could not be made: the message has been shown and the
// program must end at once with exit code 0.
bool DataModuleCreate(TDM& dm);
