#include "data/loss_report_reader.h"

namespace {

// Thrown out of a read that was cancelled or replaced.
struct Dropped {};

}  // namespace

LossReportReader::LossReportReader(ConnectParams params, Done done)
    : params_(std::move(params)), done_(std::move(done)), thread_([this] { run(); }) {}

LossReportReader::~LossReportReader() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
    waiting_.reset();
    wanted_ = 0;
  }
  wake_.notify_one();
  thread_.join();
}

void LossReportReader::request(uint64_t number, LossReportFilter filter) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    waiting_ = std::make_unique<Job>(Job{number, std::move(filter)});
    wanted_ = number;
  }
  wake_.notify_one();
}

void LossReportReader::cancel() {
  std::lock_guard<std::mutex> lock(mutex_);
  waiting_.reset();
  wanted_ = 0;
}

void LossReportReader::run() {
  Connection connection;
  for (;;) {
    std::unique_ptr<Job> job;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait(lock, [&] { return stopping_ || waiting_; });
      if (stopping_) break;
      job = std::move(waiting_);
    }
    rowsRead_ = 0;
    Result result;
    result.request = job->number;
    result.filter = job->filter;
    try {
      // A read that lost its connection runs once more on a new one.
      connection.setParams(params_);
      result.rows = connection.use(
          [&] {
            return ReadLossReport(connection, job->filter, [&](std::size_t rows) {
              rowsRead_.store(rows, std::memory_order_relaxed);
              if (wanted_.load(std::memory_order_relaxed) != job->number) throw Dropped{};
            });
          },
          true);
      result.totals = TotalLosses(result.rows, result.filter);
    } catch (const Dropped&) {
      continue;
    } catch (...) {
      result.error = std::current_exception();
    }
    if (wanted_.load() != job->number) continue;
    done_(std::move(result));
  }
  try {
    connection.disconnect();
  } catch (...) {
  }
}
