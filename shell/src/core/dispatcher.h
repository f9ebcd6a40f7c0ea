// Every call of the page passes here: the allow-list first, then a shell service
// ("plugin:<service>|<command>") or the application's own commands.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/allow_list.h"
#include "core/command_handler.h"
#include "core/service.h"

namespace quorl::shell {

class Dispatcher {
 public:
  Dispatcher(const AllowList& allow_list, AppCommands& commands);

  void register_service(std::unique_ptr<Service> service);
  // Service names in registration order.
  std::vector<std::string> service_names() const;
  // Answers every call exactly once, whatever the service does; never throws.
  void invoke(Invocation call, Completion done) noexcept;

 private:
  void route(Invocation call, Completion& done);
  Service* find_service(std::string_view name) const;

  const AllowList& allow_list_;
  AppCommands& commands_;
  std::vector<std::unique_ptr<Service>> services_;
};

}  // namespace quorl::shell
