/*
 * Answers identity questions from values stored at construction and keeps a locked table of
 * listeners. Each recognised command returns from its own branch, so reaching the end means the
 * command is unknown. Listener ids start at 1 and count up, so a removed id is not handed out
 * again.
 */
#include "core/services/app_service.h"

#include "core/arguments.h"
#include "core/texts.h"

namespace quorl::shell {

AppService::AppService(PackageInfo package, std::string toolkit_version)
    : package_(std::move(package)), toolkit_version_(std::move(toolkit_version)) {}

void AppService::call(std::string_view command, Invocation& call, Completion& done) {
  if (command == "version") return done(Answer::value(package_.version));
  if (command == "name") return done(Answer::value(package_.product_name));
  if (command == "identifier") return done(Answer::value(package_.identifier));
  if (command == "shell_version") return done(Answer::value(toolkit_version_));
  // Not installed from a platform package format the host could name.
  if (command == "bundle_type") return done(Answer::value(nullptr));
  if (command == "supports_multiple_windows") return done(Answer::value(true));
  if (command == "register_listener") {
    // Both arguments are checked before the lock is taken, so a refused call uses up no id and
    // stores nothing.
    auto event = string_argument(call, "event");
    if (!event.ok()) return done(Answer::reject(event.rejection()));
    auto handler = channel_argument(call, "handler");
    if (!handler.ok()) return done(Answer::reject(handler.rejection()));
    std::lock_guard lock(mutex_);
    const auto id = next_listener_++;
    listeners_.emplace(id, std::make_pair(*event,
                                          *handler));
    // The page needs this id to remove the listener later.
    return done(Answer::value(id));
  }
  if (command == "remove_listener") {
    auto id = u64_argument(call, "id");
    if (!id.ok()) return done(Answer::reject(id.rejection()));
    std::lock_guard lock(mutex_);
    // Erasing an unknown id does nothing, so removing twice gives the same null answer.
    listeners_.erase(*id);
    return done(Answer::value(nullptr));
  }
  done(Answer::reject(texts::command_not_found("plugin:app|" + std::string(command))));
}

}  // namespace quorl::shell
