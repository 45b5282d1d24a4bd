#include "stock/write_down.h"

// The write-down of a posted loss comes with the stock module; until then a post stores
// the loss only.
void RegisterLossInStock() {}
