// Native-to-page channels: indexed messages, the end marker last, nothing after it.
#include <gtest/gtest.h>

#include <thread>

#include "core/indexed_channel.h"

namespace quorl::shell {
namespace {

struct Delivery {
  std::uint64_t channel, index;
  bool end;
  std::string message;
};

// Keeps each delivery in the order it arrives. The lock is for senders on several threads; the
// tests read the list without it only after those threads are joined.
class RecordingSink final : public ChannelSink {
 public:
  bool deliver(std::uint64_t channel, std::uint64_t index, bool end, const std::string& message) override {
    std::lock_guard lock(mutex);
    deliveries.push_back({channel, index, end, message});
    return page_alive;
  }
  std::mutex mutex;
  std::vector<Delivery> deliveries;
  bool page_alive = true;
};

TEST(IndexedChannel, NumbersMessagesFromManyThreadsInQueueOrderAndEndsLast) {
  auto sink = std::make_shared<RecordingSink>();
  IndexedChannel channel(7, sink);
  std::vector<std::thread> senders;
  for (int t = 0; t < 4; ++t)
    senders.emplace_back([&] {
      for (int i = 0; i < 50; ++i) EXPECT_TRUE(channel.send(R"({"n":1})"));
    });
  for (auto& sender : senders) sender.join();
  channel.close();
  // The second close must add nothing: 4 threads with 50 messages each and one end marker make the
  // 201 deliveries expected below.
  channel.close();
  EXPECT_FALSE(channel.send("{}")) << "nothing is sent after the end marker";

  ASSERT_EQ(sink->deliveries.size(), 201u);
  for (std::size_t i = 0; i < sink->deliveries.size(); ++i) {
    // Position equals index, so messages reach the sink in the order of their numbers, whichever
    // thread sent them: 0 to 199, then the marker at 200.
    EXPECT_EQ(sink->deliveries[i].index, i);
    EXPECT_EQ(sink->deliveries[i].channel, 7u);
    EXPECT_EQ(sink->deliveries[i].end, i == 200);
  }
}

TEST(IndexedChannel, SendAnswersFalseOnceThePageIsGone) {
  auto sink = std::make_shared<RecordingSink>();
  IndexedChannel channel(1, sink);
  EXPECT_TRUE(channel.send("1"));
  // The sink still records the message, but its false has to come back through `send`.
  sink->page_alive = false;
  EXPECT_FALSE(channel.send("2"));
}

}  // namespace
}  // namespace quorl::shell
