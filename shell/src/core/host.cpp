/*
 * Brings the application up in a fixed order and turns each start-up failure into a message and an
 * exit status. State and command handler come first, then the context, the toolkit application,
 * the dispatcher with its core services, and finally the event loop. Windows and the remaining
 * services are set up from inside the loop's start callback. The services share this host's
 * resource table, path scope and platform by reference, so the host must outlive them.
 */
#include "core/host.h"

#include <pthread.h>

#include <cstdlib>
#include <ostream>

#include "core/services/app_service.h"
#include "core/services/dialog_service.h"
#include "core/dropped_files.h"
#include "core/services/event_service.h"
#include "core/services/fs_service.h"
#include "core/services/image_service.h"
#include "core/services/menu_service.h"
#include "core/services/opener_service.h"
#include "core/services/path_service.h"
#include "core/services/process_service.h"
#include "core/services/resources_service.h"
#include "core/services/updater_service.h"
#include "core/services/window_service.h"
#include "core/texts.h"

namespace quorl::shell {
namespace {

void* run_work(void* work) {
  (*static_cast<const std::function<void()>*>(work))();
  return nullptr;
}

}  // namespace

bool run_on_thread_with_stack(std::size_t stack_bytes, const std::function<void()>& work) {
  pthread_attr_t attributes;
  if (pthread_attr_init(&attributes) != 0) return false;
  pthread_t thread;
  // The thread receives only a pointer to the caller's function object. A stack size the system
  // refuses ends here as false, without work having run.
  const bool created = pthread_attr_setstacksize(&attributes, stack_bytes) == 0 &&
                       pthread_create(&thread, &attributes, run_work,
                                      const_cast<std::function<void()>*>(&work)) == 0;
  pthread_attr_destroy(&attributes);
  if (!created) return false;
  // Waiting here keeps `work` and all it refers to alive while the thread runs, and makes its
  // results visible to the caller.
  pthread_join(thread, nullptr);
  return true;
}

Host::Host(DesktopPlatform& platform, HostParts parts, std::ostream& errors)
    : platform_(platform), parts_(std::move(parts)), errors_(errors), runtime_(2, 2) {}

// The body runs while the members still exist. Left to member destruction, runtime_ would go after
// state_, commands_ and dispatcher_, which are declared later.
Host::~Host() { runtime_.shutdown(); }

int Host::fatal(std::string message) {
  errors_ << message << std::endl;
  return kFatalExitStatus;
}

int Host::run() {
  state_.register_jobs();
  // Without a relay factory the slot is still registered by name, with a null port.
  state_.register_relay(parts_.make_relay ? parts_.make_relay(runtime_.io()) : nullptr);
  commands_ = std::make_unique<CommandHandler>(state_, runtime_, parts_.conversion);

  // Starts out holding an error, so a thread runner that returns true without calling the work is
  // reported as a failed context build.
  ContextOrError built = std::string("the start-up thread did not run");
  if (!parts_.run_startup_thread(kStartupThreadStackBytes, [&] { built = parts_.build_context(); }))
    return fatal(std::string(texts::kStartupThreadFailed));
  if (auto* reason = std::get_if<std::string>(&built))
    return fatal(std::string(texts::kContextBuildFailed) + ": " + *reason);
  // Moved into the member because the dispatcher, the windows and setup_services use the context
  // after the local result is gone.
  context_ = std::move(std::get<std::unique_ptr<AppContext>>(built));

  if (auto error = platform_.build_application(*context_); !error.empty())
    return fatal(std::string(texts::kRunFailed) + ": " + error);
  dispatcher_ = std::make_unique<Dispatcher>(context_->allow_list, *commands_);
  // The shell's core services, in their fixed order.
  dispatcher_->register_service(std::make_unique<PathService>(
      context_->package.identifier, [](const char* name) -> std::optional<std::string> {
        // The value is copied because the pointer from getenv may be invalidated by a later change
        // to the environment.
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
      }));
  auto events = std::make_unique<EventService>();
  // Taken before the move: ownership passes to the dispatcher, but the service object stays at the
  // same place, so the file-drop handler can keep using it. The menu service below is handled the
  // same way.
  EventService& page_events = *events;
  dispatcher_->register_service(std::move(events));
  dispatcher_->register_service(std::make_unique<WindowService>(platform_));
  dispatcher_->register_service(std::make_unique<WebviewService>(platform_));
  dispatcher_->register_service(
      std::make_unique<AppService>(context_->package, platform_.toolkit_version()));
  dispatcher_->register_service(std::make_unique<ResourcesService>(resources_));
  dispatcher_->register_service(std::make_unique<ImageService>(resources_, fs_scope_, platform_));
  auto menus = std::make_unique<MenuService>(resources_, platform_);
  MenuService& app_menu = *menus;
  dispatcher_->register_service(std::move(menus));

  platform_.on_files_dropped([this, &page_events](const std::string& uri_list) {
    accept_file_drop(uri_list, fs_scope_, page_events);
  });

  // The start callback returns nothing, so it leaves its error here and quits; run() turns it into
  // the exit status once the loop has ended.
  std::string setup_error;
  platform_.run_event_loop([&] {
    for (const auto& window : context_->windows) {
      if (!window.create_at_start) continue;
      if (auto error = platform_.create_window(window, *context_, *dispatcher_); !error.empty()) {
        setup_error = error;
        // Returning at once skips the remaining windows and setup_services, so the first error is
        // the one reported.
        return platform_.quit();
      }
      app_menu.install_app_menu(window.label);
    }
    if (auto error = setup_services(); !error.empty()) {
      setup_error = error;
      platform_.quit();
    }
  });
  if (!setup_error.empty())
    return fatal(std::string(texts::kSetupFailedPrefix) + " " + setup_error);
  // A requested restart happens once this host and its platform are gone (see restart_requested).
  return 0;
}

std::string Host::setup_services() {
  // Looked up before anything is registered, so a missing scope leaves none of these services
  // behind. The pointer leads into context_, which stays in place for the life of the host.
  const CommandScope* opener_scope = context_->allow_list.scope_of("plugin:opener|open_url");
  if (opener_scope == nullptr) return "the URL opener has no scope";
  auto spawn = [this](std::function<void()> task) { runtime_.spawn(std::move(task)); };
  UpdaterSetup updates;
  updates.feed = context_->updates;
  updates.running_version = context_->package.version;
  updates.install_folder = parts_.install_folder;
  // The fetcher and resource table are lent as plain pointers; the updater does not own them.
  updates.fetcher = &platform_;
  updates.resources = &resources_;
  updates.spawn_blocking = [this](std::function<void()> task) { runtime_.spawn_blocking(std::move(task)); };
  dispatcher_->register_service(std::make_unique<UpdaterService>(std::move(updates)));
  dispatcher_->register_service(
      std::make_unique<ProcessService>(restart_requested_, [this] { platform_.quit(); }));
  dispatcher_->register_service(std::make_unique<DialogService>(platform_, fs_scope_));
  dispatcher_->register_service(std::make_unique<FsService>(fs_scope_, resources_, spawn));
  dispatcher_->register_service(std::make_unique<OpenerService>(*opener_scope, platform_));
  return {};
}

}  // namespace quorl::shell
