/*
 * Worker threads take an owner from the front of `turns_`, run one task from that owner's lane
 * unlocked, and put the owner at the back if more is waiting. One mutex guards lanes, turns and
 * the stop flag.
 */
#include "realtime/fair_queue.h"

namespace quorl::cloud::realtime {

FairQueue::FairQueue(std::size_t threads, std::size_t backlog) : backlog_(backlog) {
  for (std::size_t i = 0; i < threads; ++i) threads_.emplace_back([this] { work(); });
}

FairQueue::~FairQueue() { stop(); }

bool FairQueue::push(const std::string& owner, Task task) {
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return false;
    Lane& lane = lanes_[owner];
    if (lane.waiting.size() >= backlog_) return false;
    lane.waiting.push_back(std::move(task));
    // An owner is listed at most once: a running lane is listed again by work(), and a longer one
    // already is. A second entry could find the lane empty.
    if (!lane.running && lane.waiting.size() == 1) turns_.push_back(owner);
  }
  wake_.notify_one();
  return true;
}

void FairQueue::stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (auto& thread : threads_) {
    if (thread.joinable()) thread.join();
  }
  threads_.clear();
}

void FairQueue::work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !turns_.empty(); });
    if (stopping_) return;
    const std::string owner = std::move(turns_.front());
    turns_.pop_front();
    Lane& lane = lanes_[owner];
    Task task = std::move(lane.waiting.front());
    lane.waiting.pop_front();
    lane.running = true;
    lock.unlock();
    try {
      task();
    } catch (...) {
      // A task's failure is its own; the owner's next tasks still run.
    }
    // Destroys what the task captured while the lock is not held.
    task = nullptr;
    lock.lock();
    Lane& after = lanes_[owner];
    after.running = false;
    // Its next task waits behind every other owner's turn.
    if (!after.waiting.empty()) {
      turns_.push_back(owner);
      wake_.notify_one();
    } else {
      lanes_.erase(owner);
    }
  }
}

}  // namespace quorl::cloud::realtime
