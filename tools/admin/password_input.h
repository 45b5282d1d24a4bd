#pragma once
// The password of add-user when it is not on the command line, where the process list and
// the shell's history would show it.
#include <string>

// From a terminal: asked for ("Senha: " on standard error) and typed without echo. Else the
// first line of standard input (a pipe or a file), without its line end. Empty when nothing
// was given.
std::string ReadPassword();
