#pragma once
// The program's start-up, after the application object and the message sink exist: the
// main window (which reads KESTRODA.INI), the data module and its connection, then the
// message loop. Command-line arguments are not read.

// The exit code of the program: 0 also when KESTRODA.INI is missing or the connection
// cannot be made (the message has been shown and no window appeared).
int RunProgram();
