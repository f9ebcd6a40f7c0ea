#include <gtest/gtest.h>

#include "core/rate_limiter.h"

namespace quorl::cloud {
namespace {

using Clock = RateLimiter::Clock;
using std::chrono::seconds;

TEST(RateLimiter, SpendsABudgetPerKeyAndRegainsItOverTheWindow) {
  RateLimiter limiter(3, seconds(300));
  const auto start = Clock::now();
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(limiter.try_spend("a", start));
  EXPECT_FALSE(limiter.try_spend("a", start));
  EXPECT_TRUE(limiter.try_spend("b", start)) << "each key has a budget of its own";
  EXPECT_EQ(limiter.seconds_until_allowed("a", start), 100);
  EXPECT_FALSE(limiter.try_spend("a", start + seconds(99)));
  EXPECT_TRUE(limiter.try_spend("a", start + seconds(100)));
  // A whole window later the budget is full again, and no fuller.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(limiter.try_spend("a", start + seconds(1000)));
  EXPECT_FALSE(limiter.try_spend("a", start + seconds(1000)));
}

TEST(RateLimiter, AnAttemptGivenBackCanBeSpentAgain) {
  RateLimiter limiter(1, seconds(60));
  const auto now = Clock::now();
  EXPECT_TRUE(limiter.try_spend("a", now));
  limiter.refund("a", now);
  EXPECT_TRUE(limiter.try_spend("a", now));
  EXPECT_FALSE(limiter.try_spend("a", now));
}

TEST(RateLimiter, ForgetsKeysWhoseBudgetIsFullAgain) {
  RateLimiter limiter(1, seconds(1));
  const auto start = Clock::now();
  for (int i = 0; i < 5000; ++i) limiter.try_spend("key " + std::to_string(i), start);
  // Long after, every old key is back at its full budget; a new burst starts from there.
  for (int i = 0; i < 5000; ++i) EXPECT_TRUE(limiter.try_spend("key " + std::to_string(i), start + seconds(10)));
}

}  // namespace
}  // namespace quorl::cloud
