// A shell service: the commands addressed "plugin:<service>|<command>".
#pragma once

#include <string>
#include <string_view>

#include "core/invocation.h"

namespace quorl::shell {

class Service {
 public:
  virtual ~Service() = default;
  virtual std::string_view name() const = 0;
  // Called on the thread that received the call; answers through `done` exactly once.
  virtual void call(std::string_view command, Invocation& call, Completion& done) = 0;
};

}  // namespace quorl::shell
