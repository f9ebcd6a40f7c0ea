// Start-up in order: managed state, the context on its own 8 MiB thread, the application, the
// window, the services; each failure with its text and exit status.
#include <gtest/gtest.h>

#include <pthread.h>

#include <sstream>

#include "core/dwg/reply_frame.h"
#include "core/host.h"
#include "fake_platform.h"
#include "support.h"

namespace quorl::shell {
namespace {

using testing::FakePlatform;
using testing::test_context;

// Runs a Host against a FakePlatform and checks the status that run() returns, the text on the
// error stream and the order of the platform's events. The parts() helper supplies a context
// builder that notes the stack size of the thread it runs on, then returns either the result a
// test has set or the shared test context. Failure cases change one part or one error of the fake
// before the host is made, since the host takes its parts over. The last test leaves the host out
// and calls the thread helper directly.
class HostStartup : public ::testing::Test {
 protected:
  // The context builder captures the fixture and looks at context_result only when the host calls
  // it, so a test may still set that result after parts() has returned.
  HostParts parts() {
    HostParts p;
    p.build_context = [this] {
      // pthread_getattr_np reads the attributes of the running thread, so the size noted is that
      // of whichever thread builds the context. The attribute object it fills has to be destroyed
      // afterwards.
      pthread_attr_t attributes;
      pthread_getattr_np(pthread_self(), &attributes);
      pthread_attr_getstacksize(&attributes, &context_stack);
      pthread_attr_destroy(&attributes);
      return context_result ? context_result() : test_context();
    };
    p.conversion = [](const Bytes&, const dwg::CancelFlag&) { return dwg::failure("unavailable", "x"); };
    return p;
  }

  FakePlatform platform;
  std::ostringstream errors;
  std::size_t context_stack = 0;
  // Left empty, the context builder falls back to test_context().
  std::function<ContextOrError()> context_result;
};

TEST_F(HostStartup, RunsEveryStepInOrderAndExitsCleanly) {
  Host host(platform, parts(), errors);
  EXPECT_EQ(host.run(), 0);
  EXPECT_EQ(host.state().registered, (std::vector<std::string>{"Jobs", "McpRelay"}));
  // The size starts at 0, so this also shows that the context builder ran.
  EXPECT_GE(context_stack, kStartupThreadStackBytes);
  // "loop" comes before "window main" because the window and its menu bar are made once the loop
  // is running, not before it.
  EXPECT_EQ(platform.events,
            (std::vector<std::string>{"build_application", "loop", "window main", "menu bar main",
                                      "loop ended"}));
  // The application's own menu bar: standard entries only, none of them sent to the page.
  std::vector<std::string> menus;
  for (const auto& menu : platform.menu_bar) {
    menus.push_back(menu.text);
    for (const auto& entry : menu.items)
      EXPECT_TRUE(entry.kind == MenuEntry::Kind::standard || entry.kind == MenuEntry::Kind::separator)
          << entry.text;
  }
  EXPECT_EQ(menus, (std::vector<std::string>{"File", "Edit", "View", "Window"}));
  // The names are compared in order, so a service added, dropped or moved has to be changed here
  // too.
  EXPECT_EQ(host.dispatcher()->service_names(),
            (std::vector<std::string>{"path", "event", "window", "webview", "app", "resources",
                                      "image", "menu", "updater", "process", "dialog", "fs",
                                      "opener"}));
  EXPECT_EQ(errors.str(), "");
}

TEST_F(HostStartup, EachFailureStopsWithItsTextAndStatus101) {
  struct Case {
    const char* name;
    std::function<void(HostParts&, FakePlatform&, std::function<ContextOrError()>&)> arrange;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"no start-up thread",
       [](HostParts& p, FakePlatform&, auto&) {
         // Returning false without running the work stands for a thread that could not be created.
         p.run_startup_thread = [](std::size_t, const std::function<void()>&) { return false; };
       },
       "unable to create thread with 8MiB stack\n"},
      {"context fails",
       [](HostParts&, FakePlatform&, auto& context) {
         // A context result that holds a string is a failure, and its text follows the host's own
         // prefix in the message.
         context = [] { return ContextOrError(std::string("bad key")); };
       },
       "creating the generated application context failed: bad key\n"},
      {"application fails",
       [](HostParts&, FakePlatform& f, auto&) { f.build_error = "no display"; },
       "error while running the application: no display\n"},
      {"window fails",
       [](HostParts&, FakePlatform& f, auto&) { f.window_error = "no web view"; },
       "Failed to setup app: no web view\n"},
  };
  for (const auto& c : cases) {
    // Each case has its own platform and stream, so the message can be compared whole and no
    // earlier case adds to it.
    FakePlatform fresh;
    std::ostringstream fresh_errors;
    // This member outlives the case: without the reset, the "bad key" failure would still be set
    // when the application and window cases run, and they would stop at the context.
    context_result = nullptr;
    auto p = parts();
    c.arrange(p, fresh, context_result);
    Host host(fresh, std::move(p), fresh_errors);
    EXPECT_EQ(host.run(), 101) << c.name;
    EXPECT_EQ(fresh_errors.str(), c.message) << c.name;
  }
}

TEST_F(HostStartup, ARequestedRestartEndsTheLoopAndIsLeftToTheCallerAfterTheCleanUp) {
  bool answered = false;
  // The restart is asked for from within the running loop, where the platform already has its
  // dispatcher.
  platform.during_loop = [&] {
    platform.dispatcher->invoke(testing::json_call("plugin:process|restart"),
                                [&](Answer) { answered = true; });
  };
  {
    // The inner block destroys the host before the variables and fixture members it refers to.
    Host host(platform, parts(), errors);
    EXPECT_FALSE(host.restart_requested());
    EXPECT_EQ(host.run(), 0);
    EXPECT_TRUE(host.restart_requested());
    // Nothing restarts from inside the host: its runtime and relay still have to go.
    EXPECT_EQ(platform.events,
              (std::vector<std::string>{"build_application", "loop", "window main", "menu bar main", "quit", "loop ended"}));
    EXPECT_FALSE(answered) << "the restart call does not resolve, not even as a failure";
  }
}

TEST(StartupThread, RunsTheWorkOnAThreadWithTheRequestedStack) {
  std::size_t stack = 0;
  bool other_thread = false;
  const auto caller = pthread_self();
  // The work writes to locals by reference and they are read right after, so the call must not
  // return before the work has ended.
  ASSERT_TRUE(run_on_thread_with_stack(kStartupThreadStackBytes, [&] {
    pthread_attr_t attributes;
    pthread_getattr_np(pthread_self(), &attributes);
    pthread_attr_getstacksize(&attributes, &stack);
    pthread_attr_destroy(&attributes);
    other_thread = !pthread_equal(caller, pthread_self());
  }));
  EXPECT_TRUE(other_thread);
  // Here the size must match exactly, while the host's test also accepts a larger stack.
  EXPECT_EQ(stack, kStartupThreadStackBytes);
}

}  // namespace
}  // namespace quorl::shell
