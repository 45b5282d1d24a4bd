#pragma once
// What the operating system gives: the log-on name, starting another program, the beep.
#include <functional>
#include <string>

// The log-on name of the current user; at most 49 bytes, empty when the system cannot
// give it or it does not fit.
std::string LogOnUserName();
// Starts `program` with one argument as a new process and returns at once, without
// waiting for it or looking at its result. False when it could not be started.
bool StartDetached(const std::string& program, const std::string& argument);
// The default message beep. The screens install the toolkit's beep; without one it
// writes BEL to standard error.
void Beep();
void SetBeepHandler(std::function<void()> handler);
