/*
 * Keeps a bucket of fractional attempts per key and refills it lazily: elapsed time is credited
 * when the key is next touched, so no timer runs. The public calls take the mutex before using the
 * private helpers, which do not lock themselves.
 */
#include "core/rate_limiter.h"

#include <algorithm>
#include <cmath>

namespace quorl::cloud {

// A window below one second counts as one, which avoids dividing by zero; 10 attempts over 300
// seconds regain one every 30.
RateLimiter::RateLimiter(int budget, std::chrono::seconds window)
    : budget_(budget), per_second_(static_cast<double>(budget) / static_cast<double>(std::max<long long>(1, window.count()))) {}

RateLimiter::Bucket& RateLimiter::refreshed(const std::string& key, Clock::time_point now) {
  auto [it, fresh] = buckets_.try_emplace(key, Bucket{budget_, now});
  Bucket& bucket = it->second;
  if (!fresh && now > bucket.updated) {
    const double elapsed = std::chrono::duration<double>(now - bucket.updated).count();
    bucket.left = std::min(budget_, bucket.left + elapsed * per_second_);
    bucket.updated = now;
  }
  return bucket;
}

void RateLimiter::forget_full(Clock::time_point now) {
  if (buckets_.size() < forget_at_) return;
  for (auto it = buckets_.begin(); it != buckets_.end();) {
    const double elapsed = std::chrono::duration<double>(now - it->second.updated).count();
    // A full bucket equals the one a new key starts with, so dropping it loses nothing.
    if (it->second.left + elapsed * per_second_ >= budget_) it = buckets_.erase(it);
    else ++it;
  }
  // Sweep again only once the map has doubled, so the sweeps cost constant time per key.
  forget_at_ = std::max<std::size_t>(1024, buckets_.size() * 2);
}

bool RateLimiter::try_spend(const std::string& key, Clock::time_point now) {
  std::lock_guard lock(mutex_);
  // Sweeps before the lookup, since a later sweep could erase the bucket the reference points to.
  forget_full(now);
  Bucket& bucket = refreshed(key, now);
  if (bucket.left < 1.0) return false;
  bucket.left -= 1.0;
  return true;
}

void RateLimiter::refund(const std::string& key, Clock::time_point now) {
  std::lock_guard lock(mutex_);
  Bucket& bucket = refreshed(key, now);
  bucket.left = std::min(budget_, bucket.left + 1.0);
}

int RateLimiter::seconds_until_allowed(const std::string& key, Clock::time_point now) {
  std::lock_guard lock(mutex_);
  Bucket& bucket = refreshed(key, now);
  if (bucket.left >= 1.0) return 0;
  // Rounds up: with 0.25 left and one attempt per 30 seconds, 22.5 becomes 23.
  return static_cast<int>(std::ceil((1.0 - bucket.left) / per_second_));
}

}  // namespace quorl::cloud
