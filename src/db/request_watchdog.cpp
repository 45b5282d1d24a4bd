/*
 * A single thread, launched under the lock by the first start, waits on one optional deadline:
 * start sets it, finish clears it, and a deadline that passes unchanged is cleared and breakOff_
 * runs; the destructor sets stopping_ and joins the thread.
 */
#include "db/request_watchdog.h"

RequestWatchdog::~RequestWatchdog() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void RequestWatchdog::start(std::chrono::milliseconds limit) {
  {
    std::lock_guard lock(mutex_);
    deadline_ = std::chrono::steady_clock::now() + limit;
    if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
  }
  changed_.notify_all();
}

void RequestWatchdog::finish() {
  {
    std::lock_guard lock(mutex_);
    deadline_.reset();
  }
  changed_.notify_all();
}

void RequestWatchdog::run() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    if (!deadline_) {
      changed_.wait(lock);
      continue;
    }
    // A notify from start, finish or the destructor wakes the wait without a timeout and only
    // loops; the recheck of deadline_ and the clock skips a deadline cleared or moved later before
    // the lock came back.
    if (changed_.wait_until(lock, *deadline_) == std::cv_status::timeout && deadline_ &&
        std::chrono::steady_clock::now() >= *deadline_) {
      deadline_.reset();
      // Under the lock: a request that finishes meanwhile waits until the break-off is done.
      breakOff_();
    }
  }
}
