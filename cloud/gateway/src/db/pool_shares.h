#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace quorl::cloud::db {

// Whose work it is. Anonymous callers may hold only part of the pool, so however many anonymous
// requests arrive, signed-in users still find connections.
enum class Share { signed_in, anonymous };

// Who asks for a connection: the share, and for a signed-in caller the user (empty for the
// gateway's own work, which no user's bound limits).
struct Claim {
  Share share = Share::signed_in;
  std::string user;
};

// Who holds how many of a pool's connections, and who gets the next one. Anonymous callers
// together, and each user alone, hold at most their limit; a connection that comes free goes to
// the waiter whose holder holds the fewest, so one user with dozens of requests queued cannot
// make another user's one request wait behind all of them.
class PoolShares {
 public:
  PoolShares(int anonymous_limit, int user_limit) : anonymous_limit_(anonymous_limit), user_limit_(user_limit) {}

  bool may_take(const Claim& claim) const;
  void take(const Claim& claim);
  void give_back(const Claim& claim);
  // Of the waiting claims (oldest first), the one the next free connection goes to: among those
  // that may take one, the one whose holder holds the fewest, the oldest of them on a tie.
  std::optional<std::size_t> next_in_line(const std::vector<const Claim*>& waiting) const;

 private:
  // What the claim's holder holds now: its user's connections, or all anonymous ones.
  int held_by(const Claim& claim) const;

  int anonymous_limit_;
  int user_limit_;
  int anonymous_held_ = 0;
  std::unordered_map<std::string, int> held_by_user_;
};

}  // namespace quorl::cloud::db
