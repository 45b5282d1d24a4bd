#pragma once
// Undoing the write-down of a loss that is corrected or deleted: every movement written for
// it (found by station and loss number) gives back to its lot what it took, converted into
// the lot's unit, and is removed. A movement not marked as handled took nothing.
#include <string>
#include <vector>

#include "db/unit_of_work.h"
#include "stock/loss_snapshot.h"

// `loss`: the loss as stored with those movements. Trace lines are added to `trace`. A lot
// that refuses its balances stops the unit with the engine's error.
void GiveBackWriteDowns(UnitOfWork& unit, const LossSnapshot& loss, std::vector<std::string>& trace);

// What a movement of `quantity` took from its lot when the loss now says `lossQuantity`
// in the same unit: a loss cut down to the balance keeps what was taken.
int64_t TakenByMovement(int64_t movementQuantity, const std::string& movementUnit, int64_t lossQuantity,
                        const std::string& lossUnit);
