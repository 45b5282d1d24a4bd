#pragma once
// The clean-up at exit: every loss without lot, supplier or component is deleted, for every
// station, and what a write-down of it took goes back to the stock, in one unit of work.
#include "db/connection.h"

// DbError when it cannot run; then nothing was deleted.
void DeleteIncompleteLosses(Connection& connection);
