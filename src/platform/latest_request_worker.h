#pragma once
// A thread of its own that runs the newest of the requests made to it: a request replaces
// the one still waiting, and the job under way asks wanted() as it goes, so that it stops
// once a newer request or a cancel has come. The readers that keep the screen from waiting
// on the database are built on it.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class LatestRequestWorker {
 public:
  using Job = std::function<void(uint64_t number)>;

  // `finish` runs on the worker's thread before it ends (the thread's own clean-up).
  explicit LatestRequestWorker(std::function<void()> finish = {});
  ~LatestRequestWorker();  // drops what waits, tells the job under way to stop, waits for the thread
  LatestRequestWorker(const LatestRequestWorker&) = delete;
  LatestRequestWorker& operator=(const LatestRequestWorker&) = delete;

  // Runs `job` with `number` (numbers grow) once the job under way has returned.
  void request(uint64_t number, Job job);
  // Forgets the request waiting or under way.
  void cancel();
  // True while `number` is the request that may go on.
  bool wanted(uint64_t number) const { return wanted_.load(std::memory_order_relaxed) == number; }

 private:
  struct Pending {
    uint64_t number = 0;
    Job job;
  };
  void run();

  std::function<void()> finish_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::unique_ptr<Pending> waiting_;
  std::atomic<uint64_t> wanted_{0};  // 0: none
  bool stopping_ = false;
  std::thread thread_;
};
