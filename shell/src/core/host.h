// The host's start-up and lifetime: managed state, the application context built on its own
// start-up thread, the toolkit's application and event loop, the window and the native services.
#pragma once

#include <atomic>
#include <functional>
#include <iosfwd>
#include <memory>

#include "core/app_context.h"
#include "core/async_runtime.h"
#include "core/command_handler.h"
#include "core/dispatcher.h"
#include "core/fs_scope.h"
#include "core/managed_state.h"
#include "core/resource_table.h"
#include "core/updates/install_folder.h"
#include "platform/desktop_platform.h"

namespace quorl::shell {

// The start-up thread's stack: room for a very large generated context.
inline constexpr std::size_t kStartupThreadStackBytes = 8'388'608;
// The exit status of every fatal start-up error.
inline constexpr int kFatalExitStatus = 101;

// Runs `work` on a new thread with that stack size and waits for it; false when the thread
// could not be created.
bool run_on_thread_with_stack(std::size_t stack_bytes, const std::function<void()>& work);

struct HostParts {
  std::function<ContextOrError()> build_context;
  // Makes the `McpRelay` port on the runtime; may be null in builds without the relay.
  std::function<std::unique_ptr<RelayPort>(boost::asio::io_context&)> make_relay;
  dwg::Conversion conversion;
  // The install folder the running executable belongs to, when it runs from one.
  std::optional<updates::InstallFolder> install_folder;
  // Replaced in tests to reach the start-up thread's failure.
  std::function<bool(std::size_t, const std::function<void()>&)> run_startup_thread =
      run_on_thread_with_stack;
};

class Host {
 public:
  Host(DesktopPlatform& platform, HostParts parts, std::ostream& errors);
  ~Host();

  // Runs to the end of the event loop; the process's exit status.
  int run();
  // Whether the page asked for a restart. The caller starts the process again only after this
  // host and its platform have been destroyed: that is the exit clean-up (the relay's listener,
  // the runtime's threads, the window and its web view).
  bool restart_requested() const { return restart_requested_; }

  const ManagedState& state() const { return state_; }
  Dispatcher* dispatcher() const { return dispatcher_.get(); }

 private:
  int fatal(std::string message);
  std::string setup_services();

  DesktopPlatform& platform_;
  HostParts parts_;
  std::ostream& errors_;
  AsyncRuntime runtime_;
  ManagedState state_;
  std::unique_ptr<CommandHandler> commands_;
  std::unique_ptr<AppContext> context_;
  std::unique_ptr<Dispatcher> dispatcher_;
  FsScope fs_scope_;
  ResourceTable resources_;
  std::atomic<bool> restart_requested_{false};
};

}  // namespace quorl::shell
