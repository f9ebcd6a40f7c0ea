/*
 * Tests how PoolShares divides database connections among holders. may_take asks whether a claim
 * is below its limit, take and give_back change the counts, and next_in_line picks which waiter
 * gets a freed connection. Signed-in users are counted one by one by id, while anonymous callers
 * share one count.
 */
#include <gtest/gtest.h>

#include "db/pool_shares.h"

namespace quorl::cloud::db {
namespace {

const Claim kAnonymous{Share::anonymous, ""};
Claim user(const std::string& id) { return Claim{Share::signed_in, id}; }

TEST(PoolShares, EachUserAndAllAnonymousCallersHoldAtMostTheirLimit) {
  // The first argument limits anonymous callers, the second each user: below, two anonymous
  // connections fill their share, while "bulk" gets three.
  PoolShares shares(2, 3);
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(shares.may_take(user("bulk")));
    shares.take(user("bulk"));
  }
  EXPECT_FALSE(shares.may_take(user("bulk")));
  // Another user is not held back by the first one's share.
  EXPECT_TRUE(shares.may_take(user("reader")));
  shares.take(kAnonymous);
  shares.take(kAnonymous);
  EXPECT_FALSE(shares.may_take(kAnonymous));
  // The gateway's own work (no user) counts against nobody.
  EXPECT_TRUE(shares.may_take(Claim{}));

  shares.give_back(user("bulk"));
  EXPECT_TRUE(shares.may_take(user("bulk")));
  shares.give_back(kAnonymous);
  EXPECT_TRUE(shares.may_take(kAnonymous));
}

TEST(PoolShares, AFreedConnectionGoesToTheWaiterWhoseHolderHoldsTheFewest) {
  struct Case {
    const char* name;
    std::vector<Claim> held;     // connections held now
    std::vector<Claim> waiting;  // oldest first
    std::optional<std::size_t> next;
  };
  const Claim bulk = user("bulk");
  const Claim reader = user("reader");
  // With both limits at 3, take the second row: bulk holds 2 and reader none, so the answer is
  // index 3, although three bulk claims are older. In the fourth row bulk is at its limit and is
  // passed over for index 1.
  const std::vector<Case> cases = {
      {"the oldest waiter when nobody holds any", {}, {bulk, reader}, 0},
      {"a user holding none before one holding some, however long that one queued", {bulk, bulk}, {bulk, bulk, bulk, reader}, 3},
      {"nobody at their limit", {bulk, bulk, bulk}, {bulk, bulk}, std::nullopt},
      {"past a user at the limit, to an anonymous caller", {bulk, bulk, bulk, kAnonymous}, {bulk, kAnonymous}, 1},
      {"a user before anonymous callers who hold more", {kAnonymous, kAnonymous, reader}, {kAnonymous, reader}, 1},
      {"the oldest of those holding equally", {bulk, reader}, {bulk, reader}, 0},
  };
  for (const auto& c : cases) {
    PoolShares shares(3, 3);
    // take is called without may_take, so the held lists themselves must stay within the limits.
    for (const auto& claim : c.held) shares.take(claim);
    std::vector<const Claim*> waiting;
    for (const auto& claim : c.waiting) waiting.push_back(&claim);
    EXPECT_EQ(shares.next_in_line(waiting), c.next) << c.name;
  }
}

}  // namespace
}  // namespace quorl::cloud::db
