#pragma once
// The stock write-down of a stored loss: one movement in MOVEST for it, the balances of its
// lot in ESTLOTE lowered by its quantity (converted into the lot's unit, cut down to the
// balance with a warning), and a trace of every step in c:\kestroda\BaixandoPerda.txt. A
// loss that already has its movement is not written down again. It runs after every post
// of a loss (the loss rules call it) on the current row of the loss list, with the loss
// screen busy meanwhile.
#include <cstdint>
#include <optional>
#include <string>

#include "stock/write_down_trace.h"

class DataModule;
class LossRules;
class WriteDownView;

// The messages of the write-down.
extern const char* const kLossLargerThanBalance;
extern const char* const kWriteDownDone;
extern const char* const kWriteDownFailed;
extern const char* const kMovementNotStored;

class StockWriteDown {
 public:
  // The data module, the loss rules (to store a cut-down loss without another write-down)
  // and the view must outlive the object.
  StockWriteDown(DataModule& dm, LossRules& rules, WriteDownView& view);
  StockWriteDown(const StockWriteDown&) = delete;
  StockWriteDown& operator=(const StockWriteDown&) = delete;

  // Writes down the current loss of dm.Perdas.
  void RegisterLossInStock();

  // How often a run had to start a step again because another workstation got there first:
  // a movement number taken meanwhile, a lot balance changed between read and write.
  int movementNumbersRetried() const { return movementNumbersRetried_; }
  int lotBalancesRetried() const { return lotBalancesRetried_; }

 private:
  // What the run takes from the loss at its start, cut to the widths it keeps.
  struct Loss {
    std::string station, number, dcb, lot, supplier, component, location;
    int32_t date = 0;
  };
  struct BusyState;

  Loss ReadLoss() const;
  int64_t LastMovementNumber();
  std::string DuplicateTestSelect(const Loss& loss) const;
  void ReopenMovest(const std::string& select);
  std::optional<int64_t> StoreMovement(const Loss& loss, int64_t lastNumber, const std::string& duplicateTest);
  std::string ComponentCode(const Loss& loss);
  void WriteDownLot(const std::string& componentCode);
  bool OpenLot(const std::string& select);
  void StoreLossQuantity(double quantity);
  void MarkMovementDone(int64_t number);

  DataModule& dm_;
  LossRules& rules_;
  WriteDownView& view_;
  WriteDownTrace trace_;
  int movementNumbersRetried_ = 0;
  int lotBalancesRetried_ = 0;
};
