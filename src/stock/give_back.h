#pragma once
// Undoing the write-down of a loss that is corrected or deleted: every movement written for
// it (found by station and loss number) gives back to its lot what it took, converted into
// the lot's unit, and is removed. A movement not marked as handled took nothing.
#include <chrono>
#include <string>
#include <vector>

#include "db/unit_of_work.h"
#include "stock/loss_snapshot.h"
#include "stock/lot_stock.h"

// `loss`: the loss as stored with those movements. The lots they took from are locked first,
// with `alsoLock` (the lot a correction lowers next), in the one order every unit keeps.
// Trace lines are added to `trace`. A lot that refuses its balances, or that others keep
// writing for longer than `lotWaitLimit`, stops the unit with an error.
void GiveBackWriteDowns(UnitOfWork& unit, const LossSnapshot& loss, std::vector<std::string>& trace,
                        std::chrono::milliseconds lotWaitLimit = LotWaitLimit(std::chrono::seconds(8)),
                        std::vector<LotStock::Key> alsoLock = {});

// What a movement of `quantity` took from its lot when the loss now says `lossQuantity`
// in the same unit: a loss cut down to the balance keeps what was taken.
int64_t TakenByMovement(int64_t movementQuantity, const std::string& movementUnit, int64_t lossQuantity,
                        const std::string& lossUnit);
