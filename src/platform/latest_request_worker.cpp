/*
 * Runs queued jobs on one thread. request stores the newest job and wakes the thread, which takes
 * the job out under the lock and runs it outside the lock.
 */
#include "platform/latest_request_worker.h"

LatestRequestWorker::LatestRequestWorker(std::function<void()> finish)
    : finish_(std::move(finish)), thread_([this] { run(); }) {}

LatestRequestWorker::~LatestRequestWorker() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
    waiting_.reset();
    // Zeroing wanted_ makes the job under way see wanted() false, so it can return before the
    // join.
    wanted_ = 0;
  }
  wake_.notify_one();
  thread_.join();
}

void LatestRequestWorker::request(uint64_t number, Job job) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    waiting_ = std::make_unique<Pending>(Pending{number, std::move(job)});
    wanted_ = number;
  }
  wake_.notify_one();
}

void LatestRequestWorker::cancel() {
  std::lock_guard<std::mutex> lock(mutex_);
  waiting_.reset();
  wanted_ = 0;
}

void LatestRequestWorker::run() {
  for (;;) {
    std::unique_ptr<Pending> pending;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait(lock, [&] { return stopping_ || waiting_; });
      if (stopping_) break;
      // Moved out under the lock, so a request made while this job runs waits in waiting_ for the
      // next turn of the loop.
      pending = std::move(waiting_);
    }
    pending->job(pending->number);
  }
  if (finish_) finish_();
}
