#pragma once
// MOVEST as the stock write-down uses it: the last movement number, the test for a loss's
// movement, the movement of a loss added, marked as handled, found again and removed. Other
// programs of the suite number movements by the highest number plus one too, so the
// table's primary key decides when two workstations take the same number.
#include <cstdint>
#include <string>
#include <vector>

#include "db/unit_of_work.h"
#include "stock/loss_snapshot.h"

class Movements {
 public:
  explicit Movements(UnitOfWork& unit) : unit_(unit) {}

  // The highest CODMOVEST, 0 on an empty table.
  int64_t LastNumber();

  // The statement that finds a movement of the loss with its station, number, DCB, date,
  // lot, supplier, location and (cut to the 60 characters the movement keeps) component,
  // written out with its values, as the trace shows it.
  std::string DuplicateTest(const LossSnapshot& loss) const;
  bool Found(const std::string& duplicateTest);

  enum class Added { Stored, NumberTaken, Refused };
  struct AddOutcome {
    Added added = Added::Refused;
    std::string reason;  // Refused: the engine's text
  };
  // Adds the loss's movement under `number`, its quantity and unit as the loss has them,
  // marked as handled by the balances (USADOESTPREV and USADOESTCOR "1"): it is added
  // in the unit that handled them.
  AddOutcome Add(int64_t number, const LossSnapshot& loss);

  // A movement written for a loss, as stored.
  struct Movement {
    int64_t number = 0;
    std::string description, lot, supplier, location, unit;
    int64_t quantity = 0;  // hundred-millionths, in `unit`
    bool marked = false;   // its balances were handled
  };
  // The movements of the loss of this station and number (ESTACAO, CODPERDA).
  std::vector<Movement> OfLoss(const std::string& station, const std::string& lossNumber);
  void Remove(int64_t number);

 private:
  UnitOfWork& unit_;
};
