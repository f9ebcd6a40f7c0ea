// Every call passes the allow-list, then reaches a shell service or the application's commands.
#include <gtest/gtest.h>

#include "core/command_handler.h"
#include "core/dispatcher.h"
#include "core/dwg/reply_frame.h"
#include "core/services/app_service.h"
#include "support.h"

namespace quorl::shell {
namespace {

using testing::AnswerSlot;
using testing::json_call;
using testing::raw_call;
using testing::rejection_of;

// Records what reached the relay and answers with a fixed outcome.
class FakeRelay final : public RelayPort {
 public:
  // Records the call before `done` runs, so a test that waits for the answer finds the entry
  // already in `calls`.
  void start(const nlohmann::json& args, std::shared_ptr<PageChannel> channel,
             CommandCompletion done) override {
    record("start", args);
    started_channel = std::move(channel);
    done(outcome);
  }
  // Both commands carry no arguments, so null is recorded in their place and the call log keeps
  // one shape for the whole relay.
  void stop(CommandCompletion done) override { record("stop", nullptr), done(outcome); }
  void stats(CommandCompletion done) override { record("stats", nullptr), done(outcome); }
  void respond(const nlohmann::json& args, CommandCompletion done) override {
    record("respond", args), done(outcome);
  }
  void set_tokens(const nlohmann::json& args, CommandCompletion done) override {
    record("set_tokens", args), done(outcome);
  }
  // The lock covers `calls` alone. `outcome` and `started_channel` are outside it, so a test sets
  // the outcome before it makes a call and looks at the channel after the answer has come.
  void record(std::string what, nlohmann::json args) {
    std::lock_guard lock(mutex);
    calls.emplace_back(std::move(what), std::move(args));
  }

  std::mutex mutex;
  std::vector<std::pair<std::string, nlohmann::json>> calls;
  std::shared_ptr<PageChannel> started_channel;
  CommandOutcome outcome = CommandOutcome::success(nullptr);
};

class DispatchTest : public ::testing::Test {
 protected:
  DispatchTest() {
    state.register_jobs();
    auto fake = std::make_unique<FakeRelay>();
    // Taken before the move below, which leaves `fake` empty. The pointer does not own the relay;
    // it lets tests set the outcome and read the log.
    relay = fake.get();
    state.register_relay(std::move(fake));
    // The conversion ignores the drawing and gives one fixed frame, which lets the import test
    // compare the whole reply byte for byte.
    handler = std::make_unique<CommandHandler>(
        state, runtime, [](const Bytes&, const dwg::CancelFlag&) { return dwg::failure("unavailable", "probe"); });
    dispatcher = std::make_unique<Dispatcher>(allow_list, *handler);
    dispatcher->register_service(std::make_unique<AppService>(
        PackageInfo{"Quorl", "1.2.4", "app.test", "Quorl — desktop shell"}, "toolkit 1"));
  }

  // Makes the completion-style `invoke` read like a function call: the slot's completion takes the
  // answer and `wait` hands it back.
  Answer call(Invocation invocation) {
    AnswerSlot slot;
    dispatcher->invoke(std::move(invocation), slot.completion());
    return slot.wait();
  }

  // Members are destroyed in reverse order: the dispatcher goes before the handler and the
  // allow-list it was built from, and these before the state and the runtime the handler was
  // given. Keep that order when adding a member.
  AsyncRuntime runtime{2, 1};
  ManagedState state;
  FakeRelay* relay = nullptr;
  AllowList allow_list = granted_allow_list({"https://quorl.example/*", "mailto:privacy@quorl.example"});
  std::unique_ptr<CommandHandler> handler;
  std::unique_ptr<Dispatcher> dispatcher;
};

// The first three names are refused even from the main window with embedded assets. The last two
// use a command that is granted there, and are refused because the window label or the origin is
// wrong. The text is the same in each case and does not tell the page which condition failed.
TEST_F(DispatchTest, CallsOutsideTheAllowListAreRefusedWithTheAclText) {
  struct Case {
    const char* command;
    const char* window;
    bool local;
  };
  for (const Case& c : {Case{"secret_command", "main", true},
                        Case{"plugin:dialog|message", "main", true},
                        Case{"plugin:process|exit", "main", true},
                        Case{"dwg_import_cancel", "settings", true},
                        Case{"dwg_import_cancel", "main", false}}) {
    auto invocation = json_call(c.command, {{"job", "dwg-1"}});
    invocation.window_label = c.window;
    invocation.from_embedded_assets = c.local;
    EXPECT_EQ(rejection_of(call(std::move(invocation))),
              std::string("Command ") + c.command + " not allowed by ACL")
        << c.command << " from " << c.window;
  }
}

// The extra grant carries the name past the allow-list, so the error comes from the lookup behind
// it. Its text differs from the ACL refusal, which shows which of the two stages stopped the call.
TEST_F(DispatchTest, AnAdmittedNameNoHandlerKnowsIsNotFound) {
  AllowList wider({{"granted_but_unknown", true, {"main"}, std::nullopt}}, {});
  Dispatcher with_extra_grant(wider, *handler);
  AnswerSlot slot;
  with_extra_grant.invoke(json_call("granted_but_unknown"), slot.completion());
  EXPECT_EQ(rejection_of(slot.wait()), "Command granted_but_unknown not found");
}

// The fixture registers only the app service. The call passes the allow-list, and the error then
// names the part between `plugin:` and `|`, not the whole command.
TEST_F(DispatchTest, AGrantedCommandOfAnUnregisteredServiceNamesTheService) {
  EXPECT_EQ(rejection_of(call(json_call("plugin:tray|new"))), "plugin tray not found");
}

TEST_F(DispatchTest, ServiceCommandsReachTheirService) {
  auto version = call(json_call("plugin:app|version"));
  ASSERT_EQ(version.kind, Answer::Kind::json);
  EXPECT_EQ(version.json, "1.2.4");
}

// An id that names no job, or could not name one, gets the same null as a good id. Only the shape
// of the argument is refused: absent and not a string have separate messages.
TEST_F(DispatchTest, DwgCancelAnswersNullForAnyIdAndRefusesAMissingArgument) {
  for (const char* job : {"dwg-1", "bad id!", "", "x"}) {
    auto answer = call(json_call("dwg_import_cancel", {{"job", job}}));
    ASSERT_EQ(answer.kind, Answer::Kind::json) << job;
    EXPECT_TRUE(answer.json.is_null());
  }
  EXPECT_EQ(rejection_of(call(json_call("dwg_import_cancel"))),
            "invalid args `job` for command `dwg_import_cancel`: missing required key job");
  EXPECT_EQ(rejection_of(call(json_call("dwg_import_cancel", {{"job", 7}}))),
            "invalid args `job` for command `dwg_import_cancel`: expected a string");
}

TEST_F(DispatchTest, DwgImportAnswersTheConversionFrame) {
  auto answer = call(raw_call("dwg_import_local", {1, 2, 3}, {{"x-quorl-job", "dwg-7"}}));
  ASSERT_EQ(answer.kind, Answer::Kind::bytes);
  EXPECT_EQ(answer.bytes, dwg::failure("unavailable", "probe"));
  // Checked straight after the answer, so the job's entry has to leave the table before the
  // completion is called, not some time later.
  EXPECT_EQ(state.jobs->size(), 0u);
}

// The log is compared by index, so the order of the calls below is part of the test. Entries 0 to
// 4 are start, respond, set_tokens, stats and stop.
TEST_F(DispatchTest, RelayCommandsReachTheRelayWithTheirArguments) {
  auto channel = std::make_shared<testing::RecordingChannel>();
  auto start = json_call("mcp_relay_start",
                         {{"port", 47821}, {"limits", {1, 2, 3, 4}}, {"onRequest", {{"__quorlChannel", 9}}}});
  std::uint64_t opened = 0;
  // Stands in for the page's side of the channel. The 9 inside `__quorlChannel` must arrive here
  // as the id. Capturing locals by reference works because `call` waits for the answer before they
  // go out of scope.
  start.open_channel = [&](std::uint64_t id) -> std::shared_ptr<PageChannel> {
    opened = id;
    return channel;
  };
  relay->outcome = CommandOutcome::success(47821);
  auto started = call(std::move(start));
  EXPECT_EQ(started.json, 47821);
  EXPECT_EQ(opened, 9u);
  EXPECT_EQ(relay->started_channel, channel);

  // The relay's own rejection text must reach the page unchanged. This outcome stays set for the
  // three calls after it, whose answers are not looked at because only their arrival counts.
  relay->outcome = CommandOutcome::reject("not_running");
  EXPECT_EQ(rejection_of(call(json_call("mcp_relay_respond", {{"id", 1}}))), "not_running");
  call(json_call("mcp_relay_set_tokens", {{"digests", nlohmann::json::array()}}));
  call(json_call("mcp_relay_stats"));
  call(json_call("mcp_relay_stop"));

  std::lock_guard lock(relay->mutex);
  ASSERT_EQ(relay->calls.size(), 5u);
  EXPECT_EQ(relay->calls[0].first, "start");
  // `onRequest` is used up when the channel is opened, so the relay gets the port and the limits
  // as JSON and the channel as a separate parameter.
  EXPECT_EQ(relay->calls[0].second, (nlohmann::json{{"port", 47821}, {"limits", {1, 2, 3, 4}}}))
      << "the channel member is taken out of the arguments";
  EXPECT_EQ(relay->calls[1], (std::pair<std::string, nlohmann::json>{"respond", {{"id", 1}}}));
  EXPECT_EQ(relay->calls[2].first, "set_tokens");
  EXPECT_EQ(relay->calls[3].first, "stats");
  EXPECT_EQ(relay->calls[4].first, "stop");
}

// An absent channel and a value of the wrong kind, here the number 3, get different messages. The
// second call has no port either, yet the channel is what the error names.
TEST_F(DispatchTest, RelayStartWithoutAChannelIsRefusedBeforeTheRelayRuns) {
  EXPECT_EQ(rejection_of(call(json_call("mcp_relay_start", {{"port", 47821}}))),
            "invalid args `onRequest` for command `mcp_relay_start`: missing required key onRequest");
  EXPECT_EQ(rejection_of(call(json_call("mcp_relay_start", {{"onRequest", 3}}))),
            "invalid args `onRequest` for command `mcp_relay_start`: expected a channel");
  // An empty log proves that the refusal came before the relay was called, not from the relay
  // itself.
  std::lock_guard lock(relay->mutex);
  EXPECT_TRUE(relay->calls.empty());
}

}  // namespace
}  // namespace quorl::shell
