#pragma once
// Termination requests (SIGTERM, SIGINT) read from a descriptor instead of caught by a
// handler. A caught signal interrupts the system call its thread was waiting in and leaves
// errno at EINTR after it; the embedded database engine, opening its shared files at a
// detach, retries while errno says EINTR even when its call succeeded, so that stale EINTR
// made it spin for ever when the program ended on a termination request. Blocked in every
// thread, the signals interrupt nothing: they wait until the message loop reads them.

// Blocks SIGTERM and SIGINT in the calling thread, so also in every thread it starts later
// (call it before any thread exists), and gives a descriptor that becomes readable while
// one is pending; -1 when the system gives none (the signals are left as they were).
int BlockTerminationSignals();
// Reads the pending termination requests off the descriptor.
void TakeTerminationSignals(int descriptor);
