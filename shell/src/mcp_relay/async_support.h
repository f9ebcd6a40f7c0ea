// Small bridges between callback-style completion and coroutines, and the asynchronous mutex that
// serialises the relay commands without blocking a runtime thread.
#pragma once

#include <boost/asio/associated_executor.hpp>
#include <boost/asio/async_result.hpp>
#include <boost/asio/post.hpp>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>

namespace quorl::relay {

// Completes when the callback handed to `begin` is called (once, on any thread). The waiting
// coroutine resumes on its own executor.
template <typename Token>
auto async_callback(std::function<void(std::function<void()>)> begin, Token&& token) {
  return boost::asio::async_initiate<Token, void()>(
      [begin = std::move(begin)](auto handler) {
        auto executor = boost::asio::get_associated_executor(handler);
        auto held = std::make_shared<decltype(handler)>(std::move(handler));
        begin([held, executor] { boost::asio::post(executor, [held] { (*held)(); }); });
      },
      token);
}

class AsyncMutex {
 public:
  template <typename Token>
  auto async_lock(Token&& token) {
    return async_callback([this](std::function<void()> resume) { enqueue(std::move(resume)); },
                          std::forward<Token>(token));
  }
  // Takes the mutex only when that needs no wait.
  bool try_lock();
  void unlock();

 private:
  void enqueue(std::function<void()> resume);

  std::mutex lock_;
  bool held_ = false;
  std::deque<std::function<void()>> waiters_;
};

inline void AsyncMutex::enqueue(std::function<void()> resume) {
  {
    std::lock_guard guard(lock_);
    if (held_) {
      waiters_.push_back(std::move(resume));
      return;
    }
    held_ = true;
  }
  resume();
}

inline bool AsyncMutex::try_lock() {
  std::lock_guard guard(lock_);
  if (held_)
    return false;
  held_ = true;
  return true;
}

inline void AsyncMutex::unlock() {
  std::function<void()> next;
  {
    std::lock_guard guard(lock_);
    if (waiters_.empty()) {
      held_ = false;
      return;
    }
    next = std::move(waiters_.front());
    waiters_.pop_front();
  }
  next();
}

// Unlocks when it goes out of scope, also when the holding coroutine throws.
class AsyncMutexHold {
 public:
  explicit AsyncMutexHold(AsyncMutex& mutex) : mutex_(&mutex) {}
  AsyncMutexHold(const AsyncMutexHold&) = delete;
  AsyncMutexHold& operator=(const AsyncMutexHold&) = delete;
  ~AsyncMutexHold() { mutex_->unlock(); }

 private:
  AsyncMutex* mutex_;
};

}  // namespace quorl::relay
