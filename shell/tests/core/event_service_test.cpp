// Events: listeners are channels; emits reach the listeners of their event and target.
#include <gtest/gtest.h>

#include "core/services/event_service.h"
#include "support.h"

namespace quorl::shell {
namespace {

// Drives the event service directly and checks which listeners receive which messages. `call`
// sends one command and waits for its answer; when the service asks for a channel, it gets a
// recording one that the fixture keeps under its id. Tests register listeners through `listen`,
// emit, and then read the recorded messages per channel.
class EventServiceTest : public ::testing::Test {
 protected:
  Answer call(std::string_view command, nlohmann::json args) {
    testing::AnswerSlot slot;
    auto invocation = testing::json_call("plugin:event|" + std::string(command), std::move(args));
    invocation.open_channel = [this](std::uint64_t id) -> std::shared_ptr<PageChannel> {
      // The first use of an id creates its channel and later uses return the same one, so messages
      // pile up over the whole test.
      auto& channel = channels[id];
      if (!channel) channel = std::make_shared<testing::RecordingChannel>();
      return channel;
    };
    Completion done = slot.completion();
    events.call(command, invocation, done);
    return slot.wait();
  }
  // Returns the listener id that the service assigned, which `unlisten` needs. A null target is
  // left out of the arguments altogether, which makes a listener without a target.
  std::uint64_t listen(const char* event, std::uint64_t channel, nlohmann::json target = nullptr) {
    nlohmann::json args{{"event", event}, {"handler", {{"__quorlChannel", channel}}}};
    if (!target.is_null()) args["target"] = target;
    return call("listen", args).json.get<std::uint64_t>();
  }

  EventService events;
  std::map<std::uint64_t, std::shared_ptr<testing::RecordingChannel>> channels;
};

TEST_F(EventServiceTest, EmitsReachTheListenersOfTheirEventAndTarget) {
  // Channel 1 has no target, 2 names its window as a plain string, 3 as an object with a label,
  // and 4 listens for another event.
  const auto saved = listen("project:saved", 1);
  listen("project:saved", 2, "main");
  listen("project:saved", 3, {{"label", "other"}});
  listen("other-event", 4);

  EXPECT_TRUE(call("emit", {{"event", "project:saved"}, {"payload", {{"id", "p1"}}}}).json.is_null());
  call("emit_to", {{"target", "main"}, {"event", "project:saved"}, {"payload", 2}});

  // The `id` in a message is the listener's, not the channel's. A listener without a target also
  // gets what `emit_to` sends to `main`.
  EXPECT_EQ(channels[1]->messages,
            (std::vector<std::string>{R"({"event":"project:saved","id":)" + std::to_string(saved) + R"(,"payload":{"id":"p1"}})",
                                      R"({"event":"project:saved","id":)" + std::to_string(saved) + R"(,"payload":2})"}));
  // A plain `emit` ignores targets, so channel 2 has both messages and channel 3 has only the
  // first.
  EXPECT_EQ(channels[2]->messages.size(), 2u);
  EXPECT_EQ(channels[3]->messages.size(), 1u) << "emit_to main skips a listener of another window";
  EXPECT_TRUE(channels[4]->messages.empty());

  // The count for channel 1 stays at 2 while channel 2 goes from 2 to 3, so only the named
  // listener is gone. The emit also shows that a payload may be left out.
  call("unlisten", {{"event", "project:saved"}, {"eventId", saved}});
  call("emit", {{"event", "project:saved"}});
  EXPECT_EQ(channels[1]->messages.size(), 2u);
  EXPECT_EQ(channels[2]->messages.size(), 3u);
}

// The letters allowed are ASCII only, which is why `ünï` is refused. An empty name is refused with
// the same text.
TEST_F(EventServiceTest, RefusesMalformedEventNames) {
  for (const char* name : {"", "has space", "semi;colon", "ünï"})
    EXPECT_EQ(call("emit", {{"event", name}}).rejection,
              "invalid args `event` for command `plugin:event|emit`: event names hold only letters, "
              "digits, '-', '/', ':' and '_'")
        << name;
}

}  // namespace
}  // namespace quorl::shell
