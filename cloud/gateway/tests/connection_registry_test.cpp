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

}  // namespace
}  // namespace quorl::cloud::http
