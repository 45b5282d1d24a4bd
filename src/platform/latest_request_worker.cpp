#include "platform/latest_request_worker.h"

#include <sys/resource.h>
#include <unistd.h>

LatestRequestWorker::LatestRequestWorker(std::function<void()> finish, bool yielding)
    : finish_(std::move(finish)), yielding_(yielding), thread_([this] { run(); }) {}

LatestRequestWorker::~LatestRequestWorker() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
    waiting_.reset();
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
  // Linux gives each thread its own nice value; 3 leaves it about a third of a core that a
  // thread of nice 0 also wants (10, a tenth, kept keys waiting less but made the reads
  // twice as slow beside another program's busy core). Refused (a limit of the system):
  // the thread runs as is.
  if (yielding_) (void)setpriority(PRIO_PROCESS, unsigned(gettid()), 3);
  for (;;) {
    std::unique_ptr<Pending> pending;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait(lock, [&] { return stopping_ || waiting_; });
      if (stopping_) break;
      pending = std::move(waiting_);
    }
    pending->job(pending->number);
  }
  if (finish_) finish_();
}
