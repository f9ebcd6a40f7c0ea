// The relay at its capacity limits: 32 agents at once against 16 in-flight permits, with a front
// end that answers every request. Every request gets its own answer or "busy", the counters add
// up, and afterwards every permit and pending entry is free again.
#include <atomic>
#include <deque>
#include <future>

#include "relay_fixture.h"

namespace quorl::relay::testing {
namespace {

using nlohmann::json;

// A front end that echoes each request's body from a thread of its own.
class EchoingFrontEnd : public shell::PageChannel {
 public:
  explicit EchoingFrontEnd(shell::RelayPort& relay)
      : relay_(relay), worker_([this] { answer_all(); }) {}
  ~EchoingFrontEnd() override {
    {
      std::lock_guard guard(lock_);
      stopping_ = true;
    }
    wake_.notify_all();
    worker_.join();
  }

  bool send(const std::string& json_message) override {
    auto event = json::parse(json_message);
    std::lock_guard guard(lock_);
    if (event["type"] == "cancel") {
      ++cancels_;
    } else {
      queue_.push_back(std::move(event));
      wake_.notify_all();
    }
    return true;
  }
  void close() override {}

  int cancels() {
    std::lock_guard guard(lock_);
    return cancels_;
  }

 private:
  void answer_all() {
    std::unique_lock guard(lock_);
    while (true) {
      wake_.wait(guard, [&] { return stopping_ || !queue_.empty(); });
      if (stopping_)
        return;
      auto event = std::move(queue_.front());
      queue_.pop_front();
      guard.unlock();
      relay_.respond({{"id", event["id"]},
                      {"status", 200},
                      {"headers", json::array()},
                      {"body", event["body"]}},
                     [](shell::CommandOutcome) {});
      guard.lock();
    }
  }

  shell::RelayPort& relay_;
  std::mutex lock_;
  std::condition_variable wake_;
  std::deque<json> queue_;
  int cancels_ = 0;
  bool stopping_ = false;
  std::thread worker_;
};

TEST_F(RelayFixture, ThirtyTwoAgentsAgainstSixteenPermitsAllGetTheirOwnAnswer) {
  auto front_end = std::make_shared<EchoingFrontEnd>(*relay);
  for (int attempt = 0; attempt < 5 && !port; ++attempt) {
    port = free_port();
    if (!start(limits_json(4096, 4096, 10'000, 100), front_end).ok)
      port = 0;
  }
  ASSERT_NE(port, 0);
  ASSERT_TRUE(set_tokens({digest_hex(kToken)}).ok);

  constexpr int kAgents = 32;
  constexpr int kRequestsEach = 40;
  std::atomic<int> echoed{0}, busy{0}, wrong{0}, turned_away{0};
  std::vector<std::thread> agents;
  for (int agent = 0; agent < kAgents; ++agent) {
    agents.emplace_back([&, agent] {
      for (int n = 0; n < kRequestsEach; ++n) {
        const std::string body =
            R"({"agent":)" + std::to_string(agent) + R"(,"n":)" + std::to_string(n) + "}";
        auto answer = round_trip(port, valid_post(body));
        // A connection slot is returned only once the relay has seen the previous one end.
        while (!answer.answered) {
          ++turned_away;
          std::this_thread::sleep_for(std::chrono::milliseconds(1));
          answer = round_trip(port, valid_post(body));
        }
        if (answer.status == 200 && answer.body == body) {
          ++echoed;
        } else if (answer.status == 503 && answer.body == R"({"error":"busy"})") {
          ++busy;
        } else {
          ++wrong;
        }
      }
    });
  }
  for (auto& agent : agents)
    agent.join();

  EXPECT_EQ(wrong.load(), 0);
  EXPECT_EQ(echoed + busy, kAgents * kRequestsEach);
  EXPECT_GT(echoed.load(), 0);
  const json counters = stats();
  EXPECT_EQ(counters["requests"], kAgents * kRequestsEach);
  EXPECT_EQ(counters["forwarded"], echoed.load());
  EXPECT_EQ(counters["rejectedBusy"], busy.load());
  EXPECT_EQ(counters["cancelled"], 0);
  EXPECT_EQ(counters["timeouts"], 0);
  EXPECT_EQ(front_end->cancels(), 0);

  // Nothing held back: with the front end silent, exactly 16 of 32 held requests are forwarded,
  // and the other 16 are busy, as on a fresh relay.
  ASSERT_TRUE(call([&](auto done) { relay->stop(done); }).ok);
  auto silent = std::make_shared<RecordingChannel>();
  ASSERT_TRUE(start(limits_json(4096, 4096, 10'000, 100), silent).ok);
  ASSERT_TRUE(set_tokens({digest_hex(kToken)}).ok);
  std::vector<std::future<HttpAnswer>> held;
  for (int i = 0; i < 32; ++i) {
    held.push_back(std::async(std::launch::async, [&] { return round_trip(port, valid_post()); }));
  }
  ASSERT_TRUE(
      silent->wait_for([](const json& m) { return m["type"] == "request" && m["id"] == 16; }));
  for (int waited = 0; waited < 200 && stats()["rejectedBusy"] != 16; ++waited) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(stats()["rejectedBusy"], 16);
  for (std::uint64_t id = 1; id <= 16; ++id)
    ASSERT_TRUE(respond(id, 200, json::array(), "").ok) << id;
  int answered = 0;
  for (auto& request : held)
    answered += request.get().status == 200;
  EXPECT_EQ(answered, 16);
  EXPECT_EQ(stats()["forwarded"], 16);
}

}  // namespace
}  // namespace quorl::relay::testing
