#pragma once
// Reads the losses report on a thread and a connection of its own, so that the window
// never waits for the database: it shows how many losses have been read so far, and a read
// can be cancelled, or replaced by a newer one, at its next row. The totals are added up on
// the same thread. What a read gave is handed to `done` on the reader's thread.
#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>

#include "data/loss_report.h"
#include "data/loss_report_totals.h"
#include "db/connection.h"
#include "platform/latest_request_worker.h"

class LossReportReader {
 public:
  struct Result {
    uint64_t request = 0;
    LossReportFilter filter;
    std::vector<LossReportRow> rows;
    LossReportTotals totals;
    std::exception_ptr error;  // set when the read failed
  };
  using Done = std::function<void(Result)>;

  // The connection is made with `params` on the reader's thread at the first read.
  LossReportReader(ConnectParams params, Done done);
  ~LossReportReader();  // stops the read under way and waits for the thread
  LossReportReader(const LossReportReader&) = delete;
  LossReportReader& operator=(const LossReportReader&) = delete;

  // Asks for the report of `filter` (request numbers grow); a read under way is dropped.
  void request(uint64_t number, LossReportFilter filter);
  // Drops the read waiting or under way: nothing is handed to `done` for it.
  void cancel();
  // Rows read so far by the read under way.
  std::size_t rowsRead() const { return rowsRead_.load(std::memory_order_relaxed); }

 private:
  void read(uint64_t number, const LossReportFilter& filter);

  ConnectParams params_;
  Done done_;
  std::atomic<std::size_t> rowsRead_{0};
  Connection connection_;       // used on the worker's thread only
  LatestRequestWorker worker_;  // last: it goes first, before what its thread uses
};
