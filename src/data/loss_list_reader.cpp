#include "data/loss_list_reader.h"

#include <utility>

namespace {

// Thrown out of a read that a newer request replaced.
struct Replaced {};

}  // namespace

LossListReader::LossListReader(ConnectParams params, Done done)
    : params_(std::move(params)), done_(std::move(done)), worker_([this] {
        try {
          connection_.disconnect();
        } catch (...) {
        }
      }) {}

LossListReader::~LossListReader() {
  // Nothing waits any more, and a request the server still works on is broken off, so the
  // worker's thread ends at once.
  cancel();
}

void LossListReader::request(uint64_t number, CachedDataSet::ReadSnapshot snapshot, RowStore store) {
  // The store is handed over once, to the job that reads (a job is copied as a function).
  auto taken = std::make_shared<RowStore>(std::move(store));
  auto shared = std::make_shared<const CachedDataSet::ReadSnapshot>(std::move(snapshot));
  worker_.request(number, [this, shared, taken](uint64_t n) { read(n, *shared, std::move(*taken)); });
}

void LossListReader::cancel() {
  worker_.cancel();
  breakOff();
}

void LossListReader::breakOff() {
  std::lock_guard<std::mutex> lock(readingMutex_);
  if (!reading_) return;
  connection_.abortFromAnotherThread();
  brokenOff_ = true;
}

void LossListReader::read(uint64_t number, const CachedDataSet::ReadSnapshot& snapshot, RowStore store) {
  // A request that brought no blocks packs into those a read replaced before it left.
  if (store.capacity() == 0) store = std::move(spare_);
  Result result;
  result.request = number;
  connection_.setParams(params_);
  // A read that lost its connection runs once more on a new one, unless it was broken off
  // or replaced meanwhile.
  for (int attempt = 0;; ++attempt) {
    if (!worker_.wanted(number)) break;
    {
      std::lock_guard<std::mutex> lock(readingMutex_);
      reading_ = true;
    }
    bool retry = false;
    try {
      result.rows = connection_.use([&] {
        return CachedDataSet::fetchApart(connection_, snapshot, store, [&] {
          if (!worker_.wanted(number)) throw Replaced{};
        });
      });
    } catch (const Replaced&) {
    } catch (const ConnectionLost&) {
      retry = attempt == 0;
      if (!retry) result.error = std::current_exception();
    } catch (...) {
      result.error = std::current_exception();
    }
    bool brokenOff = false;
    {
      std::lock_guard<std::mutex> lock(readingMutex_);
      reading_ = false;
      brokenOff = std::exchange(brokenOff_, false);
    }
    if (brokenOff) {
      // The attachment was shut down under the read: the next read connects anew.
      try {
        connection_.disconnect();
      } catch (...) {
      }
      break;
    }
    if (!retry) break;
  }
  spare_ = std::move(store);  // the blocks of a read that stopped (none after one that ended)
  if (!worker_.wanted(number)) return;
  done_(std::move(result));
}
