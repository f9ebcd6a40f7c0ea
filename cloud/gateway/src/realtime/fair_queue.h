#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace quorl::cloud::realtime {

// Work for many owners, done by a few threads in turns: each owner with work waiting gets one
// task done per round, so one owner's thousand tasks delay another's only by one task per thread.
// One owner's tasks run one at a time and in the order given.
class FairQueue {
 public:
  using Task = std::function<void()>;

  // `backlog` is how many tasks one owner may have waiting.
  FairQueue(std::size_t threads, std::size_t backlog);
  ~FairQueue();
  FairQueue(const FairQueue&) = delete;
  FairQueue& operator=(const FairQueue&) = delete;

  // False, and the task is not taken, when the owner's backlog is full or the queue stopped.
  bool push(const std::string& owner, Task task);
  // Finishes the task under way in each thread and drops the rest.
  void stop();

 private:
  struct Lane {
    std::deque<Task> waiting;
    bool running = false;
  };
  void work();

  const std::size_t backlog_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::map<std::string, Lane> lanes_;
  std::deque<std::string> turns_;  // owners with a task waiting and none running, next first
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace quorl::cloud::realtime
