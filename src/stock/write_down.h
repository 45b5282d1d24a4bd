#pragma once
// The stock write-down of the current loss: a stock movement and lower lot balances.
// Called after every post of the loss list (unless AppState.SuppressWriteDown).
void RegisterLossInStock();
