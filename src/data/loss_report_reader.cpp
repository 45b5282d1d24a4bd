/*
 * Each request hands the worker a task that reads on the reader's connection. A per-row check
 * throws Dropped once the worker no longer wants that request number, which unwinds the read with
 * no result.
 */
#include "data/loss_report_reader.h"

namespace {

// Thrown out of a read that was cancelled or replaced.
struct Dropped {};

}  // namespace

LossReportReader::LossReportReader(ConnectParams params, Done done)
    : params_(std::move(params)), done_(std::move(done)), worker_([this] {
        try {
          connection_.disconnect();
        } catch (...) {
        }
      }) {}

LossReportReader::~LossReportReader() = default;

void LossReportReader::request(uint64_t number, LossReportFilter filter) {
  worker_.request(number, [this, filter = std::move(filter)](uint64_t n) { read(n, filter); });
}

void LossReportReader::cancel() { worker_.cancel(); }

void LossReportReader::read(uint64_t number, const LossReportFilter& filter) {
  // Reset so that rowsRead counts the new read from zero.
  rowsRead_ = 0;
  Result result;
  result.request = number;
  result.filter = filter;
  try {
    // A read that lost its connection runs once more on a new one.
    connection_.setParams(params_);
    result.rows = connection_.use(
        [&] {
          return ReadLossReport(connection_, filter, [&](std::size_t rows) {
            rowsRead_.store(rows, std::memory_order_relaxed);
            // Checked at each row, so a cancel or a newer request ends the read at its next row.
            if (!worker_.wanted(number)) throw Dropped{};
          });
        },
        true);
    result.totals = TotalLosses(result.rows, result.filter);
  } catch (const Dropped&) {
    return;
  } catch (...) {
    result.error = std::current_exception();
  }
  // A request replaced after its read ended is not handed on either.
  if (!worker_.wanted(number)) return;
  done_(std::move(result));
}
