/*
 * Checks three ways of sharing limited resources between clients. AnonymousSockets closes the
 * oldest sockets past a count, OutputBudget closes the socket furthest behind past a byte total,
 * and FairQueue lets owners take turns on its threads. The first two report through close
 * callbacks that Closed records in order. The queue tests hold a thread with Gate while they line
 * up tasks, then read the resulting order from Log.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "realtime/anonymous_sockets.h"
#include "realtime/fair_queue.h"
#include "realtime/output_budget.h"

namespace quorl::cloud::realtime {
namespace {

// Records which sockets were told to close.
struct Closed {
  std::vector<std::string> names;
  // The callback points back at this object, which must therefore outlive any admit or charge that
  // may call it. The list has no lock, as these tests drive the sockets from one thread.
  std::function<void()> of(const std::string& name) {
    return [this, name] { names.push_back(name); };
  }
};

TEST(AnonymousSockets, ANewSocketBeyondAShareClosesTheOldestAnonymousOneOfThatShare) {
  struct Case {
    const char* what;
    std::size_t total, per_client;
    std::vector<std::pair<std::string, std::string>> opened;  // client, socket
    std::vector<std::string> closed;
  };
  // In the first case client a may hold two sockets: a3 pushes out a1 and a4 pushes out a2. b1
  // stays although it is older than a2, because the total of 10 is not reached.
  const std::vector<Case> cases = {
      {"one client past its share closes its own oldest, not another client's", 10, 2,
       {{"a", "a1"}, {"b", "b1"}, {"a", "a2"}, {"a", "a3"}, {"a", "a4"}}, {"a1", "a2"}},
      {"past the total the oldest of all goes", 3, 10, {{"a", "a1"}, {"b", "b1"}, {"c", "c1"}, {"d", "d1"}}, {"a1"}},
      {"within both shares nothing closes", 3, 2, {{"a", "a1"}, {"a", "a2"}, {"b", "b1"}}, {}},
  };
  for (const auto& c : cases) {
    auto sockets = std::make_shared<AnonymousSockets>(c.total, c.per_client);
    Closed closed;
    // Holding the entries keeps the sockets counted. An entry that is dropped gives its place
    // back, so without this vector no share would ever fill.
    std::vector<std::shared_ptr<AnonymousSockets::Entry>> held;
    for (const auto& [client, name] : c.opened) held.push_back(sockets->admit(client, closed.of(name)));
    EXPECT_EQ(closed.names, c.closed) << c.what;
    EXPECT_LE(sockets->size(), c.total) << c.what;
  }
}

TEST(AnonymousSockets, SignedInSocketsAndClosedOnesNoLongerCount) {
  auto sockets = std::make_shared<AnonymousSockets>(100, 2);
  Closed closed;
  auto user = sockets->admit("127.0.0.1", closed.of("user"));
  auto first = sockets->admit("127.0.0.1", closed.of("first"));
  user->signed_in();
  // 10,000 anonymous sockets of one address: the signed-in one stays, the anonymous ones take turns.
  std::vector<std::shared_ptr<AnonymousSockets::Entry>> flood;
  for (int i = 0; i < 10000; ++i) flood.push_back(sockets->admit("127.0.0.1", closed.of("flood")));
  EXPECT_EQ(sockets->size(), 2u);
  EXPECT_EQ(std::count(closed.names.begin(), closed.names.end(), "user"), 0);
  EXPECT_EQ(closed.names.front(), "first");
  // 10,001 anonymous sockets were admitted, counting "first", and two may stay, so 9,999 were
  // closed.
  EXPECT_EQ(closed.names.size(), 9999u);

  // user and first are still held at this point, so a size of zero shows that neither the
  // signed-in entry nor the closed one takes a place.
  flood.clear();
  EXPECT_EQ(sockets->size(), 0u);
}

TEST(OutputBudget, PastTheBudgetTheSocketsFurthestBehindCloseFirst) {
  auto budget = std::make_shared<OutputBudget>(100);
  Closed closed;
  auto slow = budget->open(closed.of("slow"));
  auto slower = budget->open(closed.of("slower"));
  auto reader = budget->open(closed.of("reader"));
  EXPECT_TRUE(slow->charge(30));
  EXPECT_TRUE(slower->charge(50));
  EXPECT_TRUE(reader->charge(20));
  reader->release(20);  // it reads what it is sent
  EXPECT_TRUE(closed.names.empty());

  EXPECT_TRUE(reader->charge(40));  // 120 of 100: the one furthest behind goes, and it fits again
  EXPECT_EQ(closed.names, std::vector<std::string>{"slower"});
  // slow holds 30 and reader 40 once the 50 of slower are gone.
  EXPECT_EQ(budget->total(), 70u);
  EXPECT_FALSE(slower->charge(1)) << "a closed socket takes nothing more";
  // Closing already took these 50 off the total. A late release must not take them off again, or
  // the total would drop to 20.
  slower->release(50);
  EXPECT_EQ(budget->total(), 70u);

  // slow would stand at 110 against 40 for reader, so the charge closes its own socket and returns
  // false.
  EXPECT_FALSE(slow->charge(80)) << "the charging socket itself may be the one furthest behind";
  EXPECT_EQ(closed.names, (std::vector<std::string>{"slower", "slow"}));
  EXPECT_EQ(budget->total(), 40u);
  // Destroying an account hands back what it still owes, here the last 40 bytes.
  reader.reset();
  EXPECT_EQ(budget->total(), 0u);
}

TEST(OutputBudget, AHundredSubscribersThatNeverReadHoldNoMoreThanTheBudget) {
  constexpr std::size_t kMiB = 1024 * 1024;
  auto budget = std::make_shared<OutputBudget>(128 * kMiB);
  Closed closed;
  std::vector<std::shared_ptr<OutputBudget::Account>> subscribers;
  for (int i = 0; i < 100; ++i) subscribers.push_back(budget->open(closed.of("s" + std::to_string(i))));
  // Each is sent 8 MiB, a megabyte at a time, in turns.
  for (int round = 0; round < 8; ++round) {
    // The result is ignored on purpose, since subscribers closed in an earlier turn go on being
    // charged and are refused.
    for (auto& subscriber : subscribers) subscriber->charge(kMiB);
    EXPECT_LE(budget->total(), 128 * kMiB);
  }
  // Nothing is released, so a socket that lasts all rounds holds 8 MiB. Sixteen of those fill the
  // 128 MiB and the other 84 are closed.
  EXPECT_EQ(closed.names.size(), 100u - 128 / 8);
}

// A task that waits until let go, to hold a queue's one thread.
struct Gate {
  std::mutex mutex;
  std::condition_variable changed;
  bool entered = false;
  bool open = false;
  // Reports its arrival before it blocks. Both waits share one condition variable, hence
  // notify_all, and the flags make the order of signal and wait irrelevant.
  void wait_in() {
    std::unique_lock lock(mutex);
    entered = true;
    changed.notify_all();
    changed.wait(lock, [this] { return open; });
  }
  // Once this returns, the queue's single thread is occupied, so tasks pushed afterwards are
  // certain to be waiting.
  void wait_entered() {
    std::unique_lock lock(mutex);
    changed.wait(lock, [this] { return entered; });
  }
  void let_go() {
    std::lock_guard lock(mutex);
    open = true;
    changed.notify_all();
  }
};

// What tasks did, in the order they did it, and a way to wait for a number of them.
struct Log {
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<std::string> done;
  std::function<void()> record(std::string what) {
    return [this, what] {
      std::lock_guard lock(mutex);
      done.push_back(what);
      changed.notify_all();
    };
  }
  // Blocks until at least count tasks have recorded themselves, then returns a copy taken under
  // the lock. A count higher than the tasks that will run never returns.
  std::vector<std::string> wait_for(std::size_t count) {
    std::unique_lock lock(mutex);
    changed.wait(lock, [&] { return done.size() >= count; });
    return done;
  }
};

TEST(FairQueue, OneOwnersManyTasksDelayAnotherOwnerByOneTaskPerThreadAtMost) {
  FairQueue queue(1, 1000);
  Gate gate;
  Log log;
  ASSERT_TRUE(queue.push("many", [&] { gate.wait_in(); }));
  gate.wait_entered();
  for (int i = 0; i < 300; ++i) ASSERT_TRUE(queue.push("many", log.record("many")));
  ASSERT_TRUE(queue.push("one", log.record("one")));
  gate.let_go();
  const auto done = log.wait_for(301);
  // The owner of 300 waiting tasks had one under way when the other's came: that one went next.
  EXPECT_EQ(done.front(), "one");
}

TEST(FairQueue, AnOwnersTasksRunOneAtATimeInTheirOrder) {
  // Three threads for two owners leave one spare, so two tasks of an owner could overlap if the
  // queue did not hold the second back.
  FairQueue queue(3, 1000);
  Log log;
  std::atomic<bool> running[2] = {false, false};
  std::atomic<int> overlaps{0};
  for (int i = 0; i < 200; ++i) {
    for (int owner = 0; owner < 2; ++owner) {
      auto record = log.record(std::to_string(owner) + ":" + std::to_string(i));
      ASSERT_TRUE(queue.push(std::to_string(owner), [&, owner, record] {
        // exchange returns the earlier value, so true means that another task of this owner is
        // still running.
        if (running[owner].exchange(true)) ++overlaps;
        record();
        running[owner] = false;
      }));
    }
  }
  const auto done = log.wait_for(400);
  EXPECT_EQ(overlaps, 0);
  for (int owner = 0; owner < 2; ++owner) {
    std::vector<std::string> own, expected;
    // The two owners may interleave freely; order is promised within one owner, so each owner's
    // entries are picked out by prefix before comparing.
    for (const auto& each : done) {
      if (each.rfind(std::to_string(owner) + ":", 0) == 0) own.push_back(each);
    }
    for (int i = 0; i < 200; ++i) expected.push_back(std::to_string(owner) + ":" + std::to_string(i));
    EXPECT_EQ(own, expected);
  }
}

TEST(FairQueue, AFullBacklogRefusesThatOwnerOnly) {
  // The backlog of 2 counts waiting tasks and not the one running: with the first task held at the
  // gate, two more fit and the third is refused.
  FairQueue queue(1, 2);
  Gate gate;
  Log log;
  ASSERT_TRUE(queue.push("full", [&] { gate.wait_in(); }));
  gate.wait_entered();
  EXPECT_TRUE(queue.push("full", log.record("full")));
  EXPECT_TRUE(queue.push("full", log.record("full")));
  EXPECT_FALSE(queue.push("full", log.record("refused")));
  EXPECT_TRUE(queue.push("other", log.record("other")));
  gate.let_go();
  // The turn passes to "other" because "full" has just had its own. The refused task never shows
  // up.
  EXPECT_EQ(log.wait_for(3), (std::vector<std::string>{"other", "full", "full"}));
}

}  // namespace
}  // namespace quorl::cloud::realtime
