#pragma once
// ESTLOTE as the stock write-down uses it: the component's code and density, the lot of a
// loss (by component code, lot, supplier and location), and a write of its two balances
// that says how it went. The lot is locked when it is read, and its balances are written
// only over the balances that were read, so two workstations lowering one lot never
// overwrite each other's subtraction.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "db/unit_of_work.h"

// How long a write-down or a give-back waits for a lot that other workstations keep
// writing, given the time a movement number is tried again: waiting in the lot's queue is
// progress, so it is longer (and still shorter than the 20 s a request to a server may take
// before it is broken off as a server that stopped answering).
inline std::chrono::milliseconds LotWaitLimit(std::chrono::milliseconds retryLimit) { return 2 * retryLimit; }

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
  // The lot, locked for this unit: other workstations that write it wait until the unit
  // ends, so its balances stay as read. `changedMeanwhile`: another workstation wrote it
  // while this one waited for it; find it again.
  struct Found {
    std::optional<Lot> lot;
    bool changedMeanwhile = false;
  };
  Found Find(const std::string& componentCode, const std::string& lot, const std::string& supplier,
             const std::string& location);

  // A lot as the write-down finds it: component code, lot, supplier, location.
  struct Key {
    std::string code, lot, supplier, location;
    auto operator<=>(const Key&) const = default;
  };
  // Locks the lots that exist of `keys` in one order, the same for every unit, so that two
  // units that both write several lots never wait for each other in a ring. False when
  // other workstations kept one of them past `deadline`.
  bool LockInOrder(std::vector<Key> keys, std::chrono::steady_clock::time_point deadline);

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
