#include "core/dispatcher.h"

#include <atomic>
#include <exception>

#include "core/texts.h"

namespace quorl::shell {
namespace {

constexpr std::string_view kServicePrefix = "plugin:";

// The library's own words about a value of the wrong type, without its error-number prefix.
std::string argument_problem(const nlohmann::json::exception& error) {
  std::string_view text = error.what();
  if (text.starts_with("[json.exception.")) {
    const auto end = text.find("] ");
    if (end != std::string_view::npos) text.remove_prefix(end + 2);
  }
  return std::string(text);
}

// Makes sure a call is answered exactly once: later answers are dropped, and a call whose every
// copy of the completion is gone unanswered (a task that failed on another thread) is answered
// with the internal-error text.
class OnceAnswer {
 public:
  OnceAnswer(Completion done, std::string command) : done_(std::move(done)), command_(std::move(command)) {}
  ~OnceAnswer() { answer(Answer::reject(texts::internal_error(command_))); }
  OnceAnswer(const OnceAnswer&) = delete;
  OnceAnswer& operator=(const OnceAnswer&) = delete;

  void answer(Answer value) noexcept {
    if (answered_.exchange(true)) return;
    try {
      done_(std::move(value));
    } catch (...) {
      // The toolkit's reply could not be sent; nothing is left to tell the page.
    }
  }

 private:
  Completion done_;
  std::string command_;
  std::atomic<bool> answered_{false};
};

}  // namespace

Dispatcher::Dispatcher(const AllowList& allow_list, AppCommands& commands)
    : allow_list_(allow_list), commands_(commands) {}

void Dispatcher::register_service(std::unique_ptr<Service> service) {
  services_.push_back(std::move(service));
}

std::vector<std::string> Dispatcher::service_names() const {
  std::vector<std::string> names;
  for (const auto& service : services_) names.emplace_back(service->name());
  return names;
}

Service* Dispatcher::find_service(std::string_view name) const {
  for (const auto& service : services_)
    if (service->name() == name) return service.get();
  return nullptr;
}

// Whatever a service or command throws while it reads its arguments or runs stays here: the call
// is answered and the host keeps running.
void Dispatcher::invoke(Invocation call, Completion done) noexcept {
  std::shared_ptr<OnceAnswer> once;
  std::string command;
  try {
    command = call.command;
    once = std::make_shared<OnceAnswer>(std::move(done), command);
  } catch (...) {
    return;  // out of memory before anything could be answered
  }
  Completion answer = [once](Answer value) { once->answer(std::move(value)); };
  try {
    route(std::move(call), answer);
  } catch (const nlohmann::json::type_error& error) {
    once->answer(Answer::reject(texts::invalid_argument(command, "args", argument_problem(error))));
  } catch (const nlohmann::json::out_of_range& error) {
    once->answer(Answer::reject(texts::invalid_argument(command, "args", argument_problem(error))));
  } catch (...) {
    once->answer(Answer::reject(texts::internal_error(command)));
  }
}

void Dispatcher::route(Invocation call, Completion& done) {
  if (!allow_list_.admits(call.command, call.window_label, call.from_embedded_assets))
    return done(Answer::reject(texts::not_allowed_by_acl(call.command)));
  // JSON arguments are one object of named members; anything else names no argument at all.
  if (const auto* args = std::get_if<nlohmann::json>(&call.body); args && !args->is_object() && !args->is_null())
    return done(Answer::reject(texts::invalid_argument(call.command, "args", "expected an object of named arguments")));

  std::string_view name = call.command;
  if (name.starts_with(kServicePrefix)) {
    name.remove_prefix(kServicePrefix.size());
    const auto bar = name.find('|');
    const auto service_name = name.substr(0, bar);
    const auto command = bar == std::string_view::npos ? std::string_view{} : name.substr(bar + 1);
    Service* service = find_service(service_name);
    if (service == nullptr) return done(Answer::reject(texts::plugin_not_found(service_name)));
    if (call.raw_body_too_large) return done(Answer::reject(std::string(texts::kRequestBodyTooLarge)));
    // The name views into the call, which the service may move from: keep a copy.
    const std::string command_copy(command);
    return service->call(command_copy, call, done);
  }
  if (!commands_.handle(call, done)) done(Answer::reject(texts::command_not_found(call.command)));
}

}  // namespace quorl::shell
