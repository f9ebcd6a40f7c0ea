#include "core/async_runtime.h"

namespace quorl::shell {

AsyncRuntime::AsyncRuntime(unsigned runtime_threads, unsigned blocking_threads)
    : work_(boost::asio::make_work_guard(io_)), blocking_(blocking_threads) {
  for (unsigned i = 0; i < runtime_threads; ++i) threads_.emplace_back([this] { io_.run(); });
}

AsyncRuntime::~AsyncRuntime() { shutdown(); }

void AsyncRuntime::shutdown() {
  if (stopped_) return;
  stopped_ = true;
  // Nothing running is waited for beyond its current step: jobs end with the process.
  blocking_.stop();
  blocking_.join();
  work_.reset();
  io_.stop();
  for (auto& thread : threads_) thread.join();
}

}  // namespace quorl::shell
