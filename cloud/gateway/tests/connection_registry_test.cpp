#include <gtest/gtest.h>

#include <thread>

#include "http/connection_registry.h"

namespace quorl::cloud::http {
namespace {

TEST(ConnectionRegistry, AtTheCapTheLongestWaitingConnectionMakesRoom) {
  ConnectionRegistry registry(3);
  std::vector<int> closed;
  std::vector<std::shared_ptr<ConnectionRegistry::Entry>> entries;
  for (int i = 0; i < 3; ++i) {
    entries.push_back(registry.enter());
    entries.back()->on_close([&closed, i] { closed.push_back(i); });
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  entries[0]->working();  // busy with a request: never evicted

  const auto fourth = registry.enter();
  ASSERT_TRUE(fourth);
  EXPECT_EQ(closed, std::vector<int>{1});

  // An evicted connection stays counted until it is gone, and is not chosen twice; once gone,
  // the next waiting one makes room.
  entries[2]->working();
  fourth->working();
  EXPECT_FALSE(registry.enter()) << "nothing waits, so nothing can make room";
  entries[1].reset();
  fourth->waiting();
  EXPECT_TRUE(registry.enter());
}

TEST(ConnectionRegistry, AConnectionEvictedBeforeItSaysHowToCloseIsClosedThen) {
  ConnectionRegistry registry(1);
  auto first = registry.enter();
  ASSERT_TRUE(registry.enter());
  bool closed = false;
  first->on_close([&closed] { closed = true; });
  EXPECT_TRUE(closed);
}

TEST(ConnectionRegistry, AnEvictedConnectionThatWaitsAgainIsNotChosenAgain) {
  // A connection's coroutine may start only after it was evicted, and marks itself waiting as
  // every connection does; evicting it again would make no room while a real idle one stays.
  ConnectionRegistry registry(2);
  std::vector<std::shared_ptr<ConnectionRegistry::Entry>> entries;
  std::vector<int> closed;
  const auto enter = [&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    entries.push_back(registry.enter());
    ASSERT_TRUE(entries.back());
    const int index = static_cast<int>(entries.size()) - 1;
    entries.back()->on_close([&closed, index] { closed.push_back(index); });
  };
  enter();
  enter();
  enter();  // evicts 0
  entries[0]->waiting();
  enter();  // evicts 1
  enter();  // evicts 2, which waited longer than 0 since its new wait
  enter();  // must evict 3, the longest waiting of those still here
  EXPECT_EQ(closed, (std::vector<int>{0, 1, 2, 3}));
}

}  // namespace
}  // namespace quorl::cloud::http
