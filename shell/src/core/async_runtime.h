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
  void spawn(std::function<void()> task) { boost::asio::post(io_, std::move(task)); }
  void spawn_blocking(std::function<void()> task) { boost::asio::post(blocking_, std::move(task)); }
  // Drops queued work, stops the runtime and joins every thread.
  void shutdown();

 private:
  boost::asio::io_context io_;
  boost::asio::executor_work_guard<boost::asio::io_context::executor_type> work_;
  std::vector<std::thread> threads_;
  boost::asio::thread_pool blocking_;
  bool stopped_ = false;
};

}  // namespace quorl::shell
