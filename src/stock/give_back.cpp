/*
 * Undoes a loss's write-down. GiveBackWriteDowns reads the loss's movements and resolves each
 * one's component. It locks the lots of the marked movements, together with alsoLock, in sorted
 * order. Then, for each marked movement, it re-reads the lot and adds back what was taken,
 * converted into the lot's unit, to both balances, with a write that succeeds only if the balances
 * are still as read. Every movement found is then removed. TakenByMovement limits what was taken
 * to the loss's current quantity.
 */
#include "stock/give_back.h"

#include <algorithm>
#include <chrono>

#include "platform/text.h"
#include "stock/lot_stock.h"
#include "stock/movements.h"
#include "stock/stock_quantity.h"

namespace {

const char* const kGiveBackFailed =
    "N\343o foi poss\355vel devolver ao estoque o que a perda baixou: o lote ficou ocupado por outras esta\347\365es.";

}  // namespace

int64_t TakenByMovement(int64_t movementQuantity, const std::string& movementUnit, int64_t lossQuantity,
                        const std::string& lossUnit) {
  // Different units cannot be compared, so the whole movement counts; with equal units a movement
  // of 10 on a loss now at 7 gives min(10, 7) = 7.
  if (UpperAscii(movementUnit) != UpperAscii(lossUnit)) return movementQuantity;
  return std::min(movementQuantity, lossQuantity);
}

void GiveBackWriteDowns(UnitOfWork& unit, const LossSnapshot& loss, std::vector<std::string>& trace,
                        std::chrono::milliseconds lotWaitLimit, std::vector<LotStock::Key> alsoLock) {
  Movements movements(unit);
  LotStock lots(unit);
  // One deadline, on the steady clock, covers the locking and every retry below.
  const auto deadline = std::chrono::steady_clock::now() + lotWaitLimit;
  const std::vector<Movements::Movement> found = movements.OfLoss(loss.station, loss.number);
  std::vector<LotStock::Component> components;
  std::vector<LotStock::Key> keys = std::move(alsoLock);
  for (const Movements::Movement& movement : found) {
    // The movement keeps 60 characters of the name; the loss has it whole.
    const std::string name = CutTo(loss.component, 60) == movement.description ? loss.component : movement.description;
    components.push_back(lots.ComponentOf(name, loss.dcb));
    if (movement.marked) keys.push_back({components.back().code, movement.lot, movement.supplier, movement.location});
  }
  if (found.empty()) return;
  // Every lot is locked before any balance is written.
  if (!lots.LockInOrder(keys, deadline)) throw DbError(kGiveBackFailed);
  for (std::size_t i = 0; i < found.size(); ++i) {
    const Movements::Movement& movement = found[i];
    if (movement.marked) {
      const LotStock::Component& component = components[i];
      const int64_t taken = TakenByMovement(movement.quantity, movement.unit, loss.quantity, loss.unit);
      for (;;) {
        const LotStock::Found found = lots.Find(component.code, movement.lot, movement.supplier, movement.location);
        // Another workstation held or changed the lot: read it again until the deadline.
        if (found.changedMeanwhile) {
          if (std::chrono::steady_clock::now() >= deadline) throw DbError(kGiveBackFailed);
          continue;
        }
        const std::optional<LotStock::Lot>& lot = found.lot;
        // With no lot, or a unit that cannot be converted, nothing is given back, but the movement
        // is still removed below.
        if (!lot) break;  // no lot, nothing was taken from it
        const std::optional<int64_t> back = ConvertStockAmount(taken, movement.unit, lot->unit, component.density);
        if (!back) break;
        // The same amount goes back to both the current and the expected balance.
        const LotStock::WriteOutcome written = lots.WriteBalances(*lot, lot->current + *back, lot->expected + *back);
        if (written.write == LotStock::Write::Written) {
          trace.push_back("Devolvido ao estoque pelo movimento " + std::to_string(movement.number) + ": " +
                          FormatStockAmount(*back) + " " + lot->unit + " do lote " + lot->lot + ".");
          break;
        }
        // Refused carries the server's reason; ChangedMeanwhile loops to read the lot again.
        if (written.write == LotStock::Write::Refused) throw DbError(written.reason);
        if (std::chrono::steady_clock::now() >= deadline) throw DbError(kGiveBackFailed);
      }
    }
    // Runs for every movement found, whether unmarked, given back, or without a lot.
    movements.Remove(movement.number);
  }
}
