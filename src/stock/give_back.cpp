#include "stock/give_back.h"

#include <algorithm>
#include <chrono>

#include "platform/text.h"
#include "stock/lot_stock.h"
#include "stock/movements.h"
#include "stock/stock_quantity.h"

namespace {

const char* const kGiveBackFailed =
    "N\343o foi poss\355vel devolver ao estoque o que a perda baixou: o saldo do lote mudou a cada tentativa.";

}  // namespace

int64_t TakenByMovement(int64_t movementQuantity, const std::string& movementUnit, int64_t lossQuantity,
                        const std::string& lossUnit) {
  if (UpperAscii(movementUnit) != UpperAscii(lossUnit)) return movementQuantity;
  return std::min(movementQuantity, lossQuantity);
}

void GiveBackWriteDowns(UnitOfWork& unit, const LossSnapshot& loss, std::vector<std::string>& trace) {
  Movements movements(unit);
  LotStock lots(unit);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(8);
  for (const Movements::Movement& movement : movements.OfLoss(loss.station, loss.number)) {
    if (movement.marked) {
      // The movement keeps 60 characters of the name; the loss has it whole.
      const std::string name = CutTo(loss.component, 60) == movement.description ? loss.component : movement.description;
      const LotStock::Component component = lots.ComponentOf(name, loss.dcb);
      const int64_t taken = TakenByMovement(movement.quantity, movement.unit, loss.quantity, loss.unit);
      for (;;) {
        const std::optional<LotStock::Lot> lot = lots.Find(component.code, movement.lot, movement.supplier,
                                                           movement.location);
        if (!lot) break;  // no lot, nothing was taken from it
        const std::optional<int64_t> back = ConvertStockAmount(taken, movement.unit, lot->unit, component.density);
        if (!back) break;
        const LotStock::WriteOutcome written = lots.WriteBalances(*lot, lot->current + *back, lot->expected + *back);
        if (written.write == LotStock::Write::Written) {
          trace.push_back("Devolvido ao estoque pelo movimento " + std::to_string(movement.number) + ": " +
                          FormatStockAmount(*back) + " " + lot->unit + " do lote " + lot->lot + ".");
          break;
        }
        if (written.write == LotStock::Write::Refused) throw DbError(written.reason);
        if (std::chrono::steady_clock::now() >= deadline) throw DbError(kGiveBackFailed);
      }
    }
    movements.Remove(movement.number);
  }
}
