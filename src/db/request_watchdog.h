#pragma once
// Breaks off a database request that runs longer than its limit: a server that stopped
// answering (frozen, its port still open) would otherwise keep the caller waiting for
// minutes. One thread per watchdog, started at the first request it watches.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

class RequestWatchdog {
 public:
  // `breakOff` runs on the watchdog's thread when a request outlives its limit.
  explicit RequestWatchdog(std::function<void()> breakOff) : breakOff_(std::move(breakOff)) {}
  ~RequestWatchdog();
  RequestWatchdog(const RequestWatchdog&) = delete;
  RequestWatchdog& operator=(const RequestWatchdog&) = delete;

  // A request starts: it is broken off unless finish() comes within `limit`.
  void start(std::chrono::milliseconds limit);
  void finish();

 private:
  void run();

  std::function<void()> breakOff_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::optional<std::chrono::steady_clock::time_point> deadline_;
  bool stopping_ = false;
  std::thread thread_;
};
