#pragma once
// The stock write-down of a stored loss: one movement in MOVEST for it, the balances of its
// lot in ESTLOTE lowered by its quantity (converted into the lot's unit, cut down to the
// balance with a warning), and a trace of every step in c:\kestroda\BaixandoPerda.txt.
//
// Run works inside the unit of work that stores the loss, on a snapshot of the loss taken
// after it was written: nothing of the run is on the server until that unit commits, and a
// write-down that cannot be completed is rolled back to its own start while the loss stays.
// It shows no message while the unit holds its locks; Report shows them, in order, and
// writes the trace once the unit has committed. A loss that already has its movement is
// not written down again; a corrected loss first gives back what its earlier write-down
// took.
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "db/unit_of_work.h"
#include "stock/loss_snapshot.h"
#include "stock/write_down_trace.h"

class WriteDownView;

// The messages of the write-down.
extern const char* const kLossLargerThanBalance;
extern const char* const kLotHasNothingLeft;
extern const char* const kWriteDownDone;
extern const char* const kWriteDownFailed;
extern const char* const kMovementNotStored;
extern const char* const kLotNotStored;
// "... a perda está em "g" e o lote em "ml" ..." for a loss that needs a density.
std::string NoDensityMessage(const std::string& lossUnit, const std::string& lotUnit);

// What one run did, to be told after the unit commits.
struct WriteDownReport {
  std::vector<std::string> trace;      // the lines of BaixandoPerda.txt
  std::vector<std::string> messages;   // in the order they are shown
  std::optional<int64_t> cutQuantity;  // the loss's new QUANTIDADE (its own unit) when cut down
  // The progress label is hidden before the message of this index (the lot's outcome),
  // none: it stays up while the messages are shown.
  std::optional<std::size_t> hideLabelAt;
};

class StockWriteDown {
 public:
  // The view must outlive the object; the trace is written in `suite`.
  StockWriteDown(WriteDownView& view, const SuiteFolder& suite);
  StockWriteDown(const StockWriteDown&) = delete;
  StockWriteDown& operator=(const StockWriteDown&) = delete;

  // The loss screen is busy while the object lives (navigator and main buttons off, the
  // progress label shown), whichever way the post ends.
  class Busy {
   public:
    explicit Busy(StockWriteDown& writeDown);
    ~Busy();
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

   private:
    StockWriteDown& writeDown_;
  };

  // Writes down `loss` in `unit`. `before`: the loss as it was stored until this post (a
  // correction), whose earlier write-down is given back when the values it depends on
  // changed. The unit must hold the savepoint's name free.
  WriteDownReport Run(UnitOfWork& unit, const LossSnapshot& loss, const LossSnapshot* before);
  // After the commit: the trace, then the messages (the label hidden before the lot's
  // outcome). A trace file that cannot be written is told once per program, after the
  // messages; the write-down stands without it.
  void Report(const WriteDownReport& report);

  // How often a run had to start a step again because another workstation got there first:
  // a movement number taken meanwhile, a lot balance changed between read and write.
  int movementNumbersRetried() const { return movementNumbersRetried_; }
  int lotBalancesRetried() const { return lotBalancesRetried_; }
  // How long a number or a balance taken meanwhile is tried again (a few seconds).
  void setRetryLimit(std::chrono::milliseconds limit) { retryLimit_ = limit; }

 private:
  enum class LotOutcome { Written, Missing, Undone };
  // `addMovement` runs once, after the lot's balances were written (or when the lot is
  // missing); false: the movement could not be stored and the run is undone.
  LotOutcome WriteDownLot(UnitOfWork& unit, const LossSnapshot& loss, WriteDownReport& report,
                          const std::function<bool()>& addMovement);
  std::optional<int64_t> AddMovement(UnitOfWork& unit, const LossSnapshot& loss, WriteDownReport& report);
  void Undo(UnitOfWork& unit, WriteDownReport& report, const std::string& message);

  WriteDownView& view_;
  WriteDownTrace trace_;
  bool traceFailureTold_ = false;
  std::chrono::milliseconds retryLimit_ = std::chrono::seconds(8);
  int movementNumbersRetried_ = 0;
  int lotBalancesRetried_ = 0;
};
