#include "core/dispatcher.h"

#include "core/texts.h"

namespace quorl::shell {
namespace {

constexpr std::string_view kServicePrefix = "plugin:";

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

void Dispatcher::invoke(Invocation call, Completion done) {
  if (!allow_list_.admits(call.command, call.window_label, call.from_embedded_assets))
    return done(Answer::reject(texts::not_allowed_by_acl(call.command)));

  std::string_view name = call.command;
  if (name.starts_with(kServicePrefix)) {
    name.remove_prefix(kServicePrefix.size());
    const auto bar = name.find('|');
    const auto service_name = name.substr(0, bar);
    const auto command = bar == std::string_view::npos ? std::string_view{} : name.substr(bar + 1);
    Service* service = find_service(service_name);
    if (service == nullptr) return done(Answer::reject(texts::plugin_not_found(service_name)));
    // The name views into the call, which the service may move from: keep a copy.
    const std::string command_copy(command);
    return service->call(command_copy, call, done);
  }
  if (!commands_.handle(call, done)) done(Answer::reject(texts::command_not_found(call.command)));
}

}  // namespace quorl::shell
