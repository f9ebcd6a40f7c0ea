// A core service whose commands are granted but not built on this host yet. Each call is
// refused with a text that says so, rather than answered with made-up values.
#pragma once

#include "core/service.h"

namespace quorl::shell {

class UnimplementedService final : public Service {
 public:
  explicit UnimplementedService(std::string name) : name_(std::move(name)) {}
  std::string_view name() const override { return name_; }
  void call(std::string_view command, Invocation& call, Completion& done) override;

 private:
  std::string name_;
};

}  // namespace quorl::shell
