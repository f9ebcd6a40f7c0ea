// The asynchronous runtime (every asynchronous command, the relay's tasks) and its blocking pool
// (the DWG conversion). Both are plain thread pools: the toolkit's main thread stays free.
#pragma once

#include <functional>
#include <thread>
#include <vector>

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/thread_pool.hpp>

namespace quorl::shell {

class AsyncRuntime {
 public:
  AsyncRuntime(unsigned runtime_threads, unsigned blocking_threads);
  ~AsyncRuntime();
  AsyncRuntime(const AsyncRuntime&) = delete;
  AsyncRuntime& operator=(const AsyncRuntime&) = delete;

  boost::asio::io_context& io() { return io_; }
  // A task that throws ends alone; the runtime's threads keep running. The call it served is
  // answered by the dispatcher once the task's completion is dropped.
  void spawn(std::function<void()> task) { boost::asio::post(io_, contained(std::move(task))); }
  void spawn_blocking(std::function<void()> task) { boost::asio::post(blocking_, contained(std::move(task))); }
  // Drops queued work, stops the runtime and joins every thread.
  void shutdown();

 private:
  static std::function<void()> contained(std::function<void()> task) {
    return [task = std::move(task)]() noexcept {
      try {
        task();
      } catch (...) {
      }
    };
  }

  boost::asio::io_context io_;
  boost::asio::executor_work_guard<boost::asio::io_context::executor_type> work_;
  std::vector<std::thread> threads_;
  boost::asio::thread_pool blocking_;
  bool stopped_ = false;
};

}  // namespace quorl::shell
