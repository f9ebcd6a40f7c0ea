/*
 * Keeps the counts behind the pool's sharing rules: take and give_back change them, may_take and
 * next_in_line read them. Nothing here locks, so calls must be serialized, as Pool does with its
 * mutex, and each take needs one give_back with an equal claim.
 */
#include "db/pool_shares.h"

namespace quorl::cloud::db {

int PoolShares::held_by(const Claim& claim) const {
  if (claim.share == Share::anonymous) return anonymous_held_;
  // The gateway's own work is never counted, so in next_in_line it ranks with users who hold
  // nothing.
  if (claim.user.empty()) return 0;
  const auto it = held_by_user_.find(claim.user);
  return it == held_by_user_.end() ? 0 : it->second;
}

bool PoolShares::may_take(const Claim& claim) const {
  if (claim.share == Share::anonymous) return anonymous_held_ < anonymous_limit_;
  return claim.user.empty() || held_by(claim) < user_limit_;
}

void PoolShares::take(const Claim& claim) {
  if (claim.share == Share::anonymous) ++anonymous_held_;
  else if (!claim.user.empty()) ++held_by_user_[claim.user];
}

void PoolShares::give_back(const Claim& claim) {
  if (claim.share == Share::anonymous) {
    --anonymous_held_;
    return;
  }
  if (claim.user.empty()) return;
  const auto it = held_by_user_.find(claim.user);
  if (it != held_by_user_.end() && --it->second <= 0) held_by_user_.erase(it);
}

std::optional<std::size_t> PoolShares::next_in_line(const std::vector<const Claim*>& waiting) const {
  std::optional<std::size_t> best;
  int fewest = 0;
  for (std::size_t i = 0; i < waiting.size(); ++i) {
    if (!may_take(*waiting[i])) continue;
    const int held = held_by(*waiting[i]);
    // Strictly fewer, so the older waiter keeps a tie: counts 2, 1, 1 choose index 1.
    if (!best || held < fewest) {
      best = i;
      fewest = held;
      if (held == 0) break;  // nobody holds fewer
    }
  }
  return best;
}

}  // namespace quorl::cloud::db
