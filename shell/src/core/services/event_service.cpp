/*
 * Keeps the page's event listeners and passes emitted events to their channels. The page listens,
 * unlistens and emits through call(), while native code can use emit() directly. Both meet in one
 * listener table guarded by a mutex. Listeners whose channel no longer accepts messages are
 * removed during the emit that finds them.
 */
#include "core/services/event_service.h"

#include <vector>

#include "core/arguments.h"
#include "core/texts.h"

namespace quorl::shell {
namespace {

Extracted<std::string> event_argument(const Invocation& call) {
  auto event = string_argument(call, "event");
  if (event.ok() && !is_valid_event_name(*event))
    return Extracted<std::string>::refused(texts::invalid_argument(
        call.command, "event", "event names hold only letters, digits, '-', '/', ':' and '_'"));
  return event;
}

// A target is a window label; the page may also pass it as {label}.
std::string target_argument(const Invocation& call) {
  // A target that is absent or of another shape becomes the empty string, which emit() treats as
  // every window.
  const auto& args = call.args();
  if (!args.is_object() || !args.contains("target")) return {};
  const auto& target = args["target"];
  if (target.is_string()) return target.get<std::string>();
  if (target.is_object() && target.contains("label") && target["label"].is_string())
    return target["label"].get<std::string>();
  return {};
}

// A missing payload is sent as null, so messages always carry the key.
nlohmann::json payload_argument(const Invocation& call) {
  const auto& args = call.args();
  return args.is_object() && args.contains("payload") ? args["payload"] : nlohmann::json();
}

}  // namespace

bool is_valid_event_name(std::string_view name) {
  if (name.empty()) return false;
  // Compares plain ASCII ranges, so "file:drop-1" passes while "a.b", a space or an accented
  // letter does not.
  for (char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '-' || c == '/' || c == ':' || c == '_';
    if (!ok) return false;
  }
  return true;
}

std::size_t EventService::emit(const std::string& event, const std::string& target,
                               const nlohmann::json& payload) {
  // Matches are copied out so that sending happens without the lock; a channel that led back into
  // this service would otherwise block on it. The shared pointers keep each channel alive
  // meanwhile, so a listener removed in between may still get this message.
  std::vector<std::pair<std::uint64_t, std::shared_ptr<PageChannel>>> reached;
  {
    std::lock_guard lock(mutex_);
    for (const auto& [id, listener] : listeners_)
      if (listener.event == event && (target.empty() || listener.target.empty() || listener.target == target))
        reached.emplace_back(id, listener.channel);
  }
  std::size_t delivered = 0;
  std::vector<std::uint64_t> gone;
  for (const auto& [id, channel] : reached) {
    nlohmann::ordered_json message{{"event", event}, {"id", id}, {"payload", payload}};
    // Invalid UTF-8 is replaced rather than thrown on, so one bad payload string cannot abort the
    // emit.
    if (channel->send(message.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)))
      ++delivered;
    else
      gone.push_back(id);
  }
  // Listeners of a page that went away are dropped.
  std::lock_guard lock(mutex_);
  // Erasing by id is harmless if the listener was removed while the lock was released.
  for (auto id : gone) listeners_.erase(id);
  return delivered;
}

void EventService::call(std::string_view command, Invocation& call, Completion& done) {
  if (command == "listen") {
    auto event = event_argument(call);
    if (!event.ok()) return done(Answer::reject(event.rejection()));
    auto handler = channel_argument(call, "handler");
    if (!handler.ok()) return done(Answer::reject(handler.rejection()));
    std::lock_guard lock(mutex_);
    // This id is also put into each message for the listener, and it is what "unlisten" expects as
    // eventId.
    const auto id = next_id_++;
    listeners_.emplace(id, Listener{*event, target_argument(call), *handler});
    return done(Answer::value(id));
  }
  if (command == "unlisten") {
    auto event = event_argument(call);
    if (!event.ok()) return done(Answer::reject(event.rejection()));
    auto id = u64_argument(call, "eventId");
    if (!id.ok()) return done(Answer::reject(id.rejection()));
    std::lock_guard lock(mutex_);
    // Both id and event must match, so an id paired with the wrong event leaves the listener in
    // place; the answer is null either way.
    if (auto it = listeners_.find(*id); it != listeners_.end() && it->second.event == *event)
      listeners_.erase(it);
    return done(Answer::value(nullptr));
  }
  if (command == "emit" || command == "emit_to") {
    auto event = event_argument(call);
    if (!event.ok()) return done(Answer::reject(event.rejection()));
    // Plain "emit" ignores any target the page passed and reaches all listeners of the event.
    const std::string target = command == "emit_to" ? target_argument(call) : std::string();
    emit(*event, target, payload_argument(call));
    return done(Answer::value(nullptr));
  }
  done(Answer::reject(texts::command_not_found("plugin:event|" + std::string(command))));
}

}  // namespace quorl::shell
