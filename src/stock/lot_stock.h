#pragma once
// ESTLOTE as the stock write-down uses it: the component's code and density, the lot of a
// loss (by component code, lot, supplier and location), and a write of its two balances
// that says how it went. A balance is written only over the balances that were read, so
// two workstations lowering one lot never overwrite each other's subtraction.
#include <cstdint>
#include <optional>
#include <string>

#include "db/unit_of_work.h"

class LotStock {
 public:
  explicit LotStock(UnitOfWork& unit) : unit_(unit) {}

  struct Component {
    std::string code;     // COMPONEN.CODIGO of the component of exactly that name, else the DCB
    int64_t density = 0;  // DENSIDADE in hundred-millionths of g/ml; 0 when unknown
  };
  Component ComponentOf(const std::string& name, const std::string& dcb);

  struct Lot {
    std::string description, lot, supplier;
    Value location;  // LABORATORIO (may be null)
    std::string unit;
    int64_t current = 0;   // SALDOCORRENTE, hundred-millionths
    int64_t expected = 0;  // SALDOPREVISTO
    Value currentRead, expectedRead;  // as read, null included, for the write's comparison
  };
  std::optional<Lot> Find(const std::string& componentCode, const std::string& lot, const std::string& supplier,
                          const std::string& location);

  enum class Write { Written, ChangedMeanwhile, Refused };
  struct WriteOutcome {
    Write write = Write::Refused;
    std::string reason;  // Refused: the engine's text
  };
  // Writes the balances of `lot` when they are still those it was read with.
  WriteOutcome WriteBalances(const Lot& lot, int64_t current, int64_t expected);

 private:
  UnitOfWork& unit_;
};
