#pragma once

#include <chrono>
#include <cstddef>
#include <mutex>
#include <string>
#include <unordered_map>

namespace quorl::cloud {

// A budget per key (a client address, an e-mail): each key may spend `budget` attempts at once
// and regains them evenly over `window`. Keys back at their full budget are forgotten, so memory
// stays bounded by the keys active within one window.
class RateLimiter {
 public:
  using Clock = std::chrono::steady_clock;

  RateLimiter(int budget, std::chrono::seconds window);

  // Spends one attempt of the key; false when none is left.
  bool try_spend(const std::string& key, Clock::time_point now = Clock::now());
  // Gives back an attempt spent in advance that did not count (a sign-in that succeeded).
  void refund(const std::string& key, Clock::time_point now = Clock::now());
  // Whole seconds until the key has an attempt again; 0 when it has one now.
  int seconds_until_allowed(const std::string& key, Clock::time_point now = Clock::now());

 private:
  struct Bucket {
    double left;
    Clock::time_point updated;
  };
  Bucket& refreshed(const std::string& key, Clock::time_point now);
  void forget_full(Clock::time_point now);

  const double budget_;
  const double per_second_;
  std::mutex mutex_;
  std::unordered_map<std::string, Bucket> buckets_;
  std::size_t forget_at_ = 1024;
};

}  // namespace quorl::cloud
