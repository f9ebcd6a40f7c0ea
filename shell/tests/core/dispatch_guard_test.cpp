// Whatever the page sends, every call gets an answer and the host keeps running: ill-typed
// arguments are refused with the argument text, anything else that goes wrong with the
// internal-error text.
#include <gtest/gtest.h>

#include <random>

#include "core/dwg/reply_frame.h"
#include "fake_platform.h"
#include "relay_port_factory.h"

namespace quorl::shell {
namespace {

using testing::AnswerSlot;
using testing::FakePlatform;
using testing::json_call;
using testing::rejection_of;

// A service that fails the way a bug would: by throwing, at once or later on another thread.
class FailingService final : public Service {
 public:
  explicit FailingService(AsyncRuntime& runtime) : runtime_(runtime) {}
  std::string_view name() const override { return "failing"; }
  // `now` throws while the dispatcher is still inside this call. Any other command first moves the
  // completion into a task, so the call returns normally and the failure happens later on the
  // runtime, with the service itself never answering.
  void call(std::string_view command, Invocation&, Completion& done) override {
    if (command == "now") throw std::logic_error("a bug");
    runtime_.spawn([done = std::move(done)] { throw std::runtime_error("a bug in a task"); });
  }

 private:
  AsyncRuntime& runtime_;
};

// Runs the host and makes the calls while its loop runs, like the page would.
class GuardedHost : public ::testing::Test {
 protected:
  // Sets up the fake platform, then runs a whole host, with `calls` made from inside its loop. The
  // loop's hook must be set before `host.run()`, which returns only after the loop, so capturing
  // `calls` by reference holds. The conversion is a stub that fails each time, while the relay
  // port is a real one.
  void run(std::function<void(Dispatcher&)> calls) {
    HostParts parts;
    parts.build_context = testing::test_context;
    parts.conversion = [](const Bytes&, const dwg::CancelFlag&) { return dwg::failure("unavailable", "x"); };
    parts.make_relay = [](boost::asio::io_context& io) { return relay::make_relay_port(io); };
    platform.picked = {picked_path};
    platform.during_loop = [&] { calls(*platform.dispatcher); };
    Host host(platform, std::move(parts), errors);
    EXPECT_EQ(host.run(), 0);
  }
  // Waits for the answer before returning, so the calls of a test run one after another.
  static Answer call(Dispatcher& dispatcher, Invocation invocation) {
    AnswerSlot slot;
    dispatcher.invoke(std::move(invocation), slot.completion());
    return slot.wait();
  }

  FakePlatform platform;
  std::ostringstream errors;
  testing::TempFolder folder;
  // Built from `folder`, which therefore has to be declared before it.
  std::string picked_path = (folder.path() / "picked").string();
};

TEST_F(GuardedHost, IllTypedArgumentsAreRefusedWithTheArgumentText) {
  run([picked = picked_path](Dispatcher& d) {
    // Makes the picked path accessible, as a dialog would.
    call(d, json_call("plugin:dialog|open", {{"multiple", false}}));
    // The first element of the answer is the new menu's resource id. The cases below pass it as a
    // valid `rid`, so that the refusal is about the other argument.
    auto menu = call(d, json_call("plugin:menu|new", {{"kind", "Menu"}})).json[0];
    struct Case {
      const char* command;
      nlohmann::json args;
      const char* rejection;
    };
    // Each case has one thing wrong, and the text must name the argument and the command. `{1}`
    // builds the JSON array [1], which is refused as a whole under the name `args`, while a list
    // of name and value pairs builds an object. A wrong field inside `options` is reported under
    // `options`, with the field named in the explanation.
    const std::vector<Case> cases = {
        {"plugin:dialog|save", {1}, "invalid args `args` for command `plugin:dialog|save`: expected an object of named arguments"},
        {"plugin:dialog|save", {{"defaultPath", 3}}, "invalid args `defaultPath` for command `plugin:dialog|save`: expected a string"},
        {"plugin:fs|open", {{"path", picked}, {"options", {{"write", 1}}}},
         "invalid args `options` for command `plugin:fs|open`: expected `write` to be a boolean"},
        {"plugin:menu|new", {{"kind", "MenuItem"}, {"options", {{"id", 5}}}},
         "invalid args `options` for command `plugin:menu|new`: expected `id` to be a string"},
        {"plugin:menu|remove_at", {{"rid", menu}, {"position", "first"}},
         "invalid args `position` for command `plugin:menu|remove_at`: expected an unsigned integer"},
        {"plugin:menu|get", {{"rid", menu}, {"id", nlohmann::json::array()}},
         "invalid args `id` for command `plugin:menu|get`: expected a string"},
        {"plugin:window|monitor_from_point", {{"x", "left"}},
         "invalid args `args` for command `plugin:window|monitor_from_point`: type must be number, but is string"},
        {"mcp_relay_respond", {{"id", -1}}, "invalid args `id` for command `mcp_relay_respond`: expected an unsigned 64-bit integer"},
    };
    for (const auto& c : cases) EXPECT_EQ(rejection_of(call(d, json_call(c.command, c.args))), c.rejection) << c.command;
  });
}

TEST_F(GuardedHost, AFailureInsideAServiceIsAnsweredAsAnInternalError) {
  // Declared before the dispatcher and so destroyed after it: the registered service keeps a
  // reference to this runtime.
  AsyncRuntime runtime(1, 1);
  // Both commands are granted to `main`, so the calls get past the allow-list and reach the
  // failing service.
  AllowList allow({{"plugin:failing|now", true, {"main"}, std::nullopt}, {"plugin:failing|later", true, {"main"}, std::nullopt}}, {});
  struct NoCommands final : AppCommands {
    bool handle(Invocation&, Completion&) override { return false; }
  } commands;
  Dispatcher dispatcher(allow, commands);
  dispatcher.register_service(std::make_unique<FailingService>(runtime));
  EXPECT_EQ(rejection_of(call(dispatcher, json_call("plugin:failing|now"))),
            "internal error while running command `plugin:failing|now`");
  EXPECT_EQ(rejection_of(call(dispatcher, json_call("plugin:failing|later"))),
            "internal error while running command `plugin:failing|later`");
  // The runtime survived the task that threw.
  AnswerSlot after;
  // Runs on the same runtime that has just seen a task throw; an answer shows that its worker
  // still takes new work.
  runtime.spawn([done = after.completion()] { done(Answer::value(1)); });
  EXPECT_EQ(after.wait().json, 1);
}

// Random JSON of every type, with the argument names the commands read, nested a little.
nlohmann::json random_value(std::mt19937& random, int depth) {
  static const std::vector<std::string> kNames = {
      "path", "options", "rid", "id", "items", "position", "kind", "event", "handler", "label", "url", "filters",
      "multiple", "directory", "defaultPath", "job", "port", "limits", "onRequest", "status", "headers", "body",
      "digests", "text", "enabled", "checked", "accelerator", "window", "x", "y", "paths", "payload", "target",
      "eventId", "rgba", "width", "height", "bytes", "onEvent", "write", "create", "__quorlChannel", "ext", "name"};
  // Past depth 2 only the scalar cases 0 to 6 can be drawn, which ends the recursion: lists and
  // objects occur at depths 0, 1 and 2, and what they hold at depth 3 is a plain value.
  switch (std::uniform_int_distribution<int>(0, depth > 2 ? 6 : 8)(random)) {
    case 0: return nullptr;
    case 1: return std::uniform_int_distribution<int>(0, 1)(random) == 1;
    // The range goes below zero and above 65535, so it also gives integers that fit no port
    // number.
    case 2: return std::uniform_int_distribution<std::int64_t>(-5, 70000)(random);
    case 3: return std::uniform_int_distribution<std::uint64_t>()(random);
    case 4: return std::uniform_real_distribution<double>(-1e6, 1e6)(random);
    case 5: return kNames[random() % kNames.size()];
    // Zero to two copies of one random byte. A byte above 127 makes the string invalid UTF-8,
    // which nlohmann::json refuses to write out by default, so error paths that echo an argument
    // are tried as well.
    case 6: return std::string(random() % 3, static_cast<char>(random() % 256));
    case 7: {
      nlohmann::json list = nlohmann::json::array();
      for (int i = random() % 4; i > 0; --i) list.push_back(random_value(random, depth + 1));
      return list;
    }
    default: {
      nlohmann::json object = nlohmann::json::object();
      // Draws up to 4 names; a name drawn twice overwrites its first value, so the object can end
      // up smaller.
      for (int i = random() % 5; i > 0; --i) object[kNames[random() % kNames.size()]] = random_value(random, depth + 1);
      return object;
    }
  }
}

TEST_F(GuardedHost, RandomArgumentsToEveryGrantedCommandAreAllAnswered) {
  const auto keys = granted_allow_list({"https://quorl.example/*", "mailto:privacy@quorl.example"}).keys();
  ASSERT_EQ(keys.size(), 109u);
  std::size_t answered = 0;
  run([&](Dispatcher& d) {
    // The fixed seed repeats the same arguments on each run with the same standard library, so a
    // failure can be reproduced.
    std::mt19937 random(20260314);
    for (const auto& key : keys) {
      // The restart never answers by design (the page goes away with the process).
      if (key == "plugin:process|restart") continue;
      for (int round = 0; round < 40; ++round) {
        // Round 0 sends null, the case of a call made without arguments; later rounds send random
        // values.
        Invocation invocation = json_call(key, round == 0 ? nlohmann::json() : random_value(random, 0));
        // Rounds 3, 7 and so on up to 39 carry a raw body of 0 to 63 equal bytes, and rounds 2, 5
        // and so on up to 38 carry headers. Rounds 11, 23 and 35 have both, so commands see each
        // input alone and the two together.
        if (round % 4 == 3) invocation.body = Bytes(random() % 64, static_cast<std::uint8_t>(random()));
        if (round % 3 == 2) invocation.headers = {{"x-quorl-job", "dwg-1"}, {"x-quorl-rid", std::to_string(random() % 4)}};
        invocation.open_channel = [](std::uint64_t) { return std::make_shared<testing::RecordingChannel>(); };
        call(d, std::move(invocation));
        // Counted only after `call` has returned with an answer.
        ++answered;
      }
    }
    // Stop a relay that random arguments may have started.
    call(d, json_call("mcp_relay_stop"));
  });
  // The 109 granted commands less the skipped restart, at 40 rounds each, make 4320 answers. The
  // final relay stop is not counted.
  EXPECT_EQ(answered, 108u * 40u);
}

}  // namespace
}  // namespace quorl::shell
