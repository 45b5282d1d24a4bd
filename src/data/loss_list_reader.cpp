#include "data/loss_list_reader.h"

namespace {

// Thrown out of a read that a newer request replaced.
struct Replaced {};

}  // namespace

LossListReader::LossListReader(const CachedDataSet& list, ConnectParams params, Done done)
    : list_(list), params_(std::move(params)), done_(std::move(done)), thread_([this] { run(); }) {}

LossListReader::~LossListReader() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
    waiting_.reset();
    wanted_ = 0;
  }
  wake_.notify_one();
  thread_.join();
}

void LossListReader::request(uint64_t number, std::string text, RowStore store) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    waiting_ = std::make_unique<Job>(Job{number, std::move(text), std::move(store)});
    wanted_ = number;
  }
  wake_.notify_one();
}

void LossListReader::cancel() {
  std::lock_guard<std::mutex> lock(mutex_);
  waiting_.reset();
  wanted_ = 0;
}

void LossListReader::run() {
  Connection connection;
  for (;;) {
    std::unique_ptr<Job> job;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait(lock, [&] { return stopping_ || waiting_; });
      if (stopping_) break;
      job = std::move(waiting_);
    }
    Result result;
    result.request = job->number;
    try {
      // A read that lost its connection runs once more on a new one.
      connection.setParams(params_);
      result.rows = connection.use(
          [&] {
            return list_.fetchApart(connection, job->text, {}, std::move(job->store), 0, [&] {
              if (wanted_.load(std::memory_order_relaxed) != job->number) throw Replaced{};
            });
          },
          true);
    } catch (const Replaced&) {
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
