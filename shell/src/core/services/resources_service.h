// `resources`: releases a handle the page holds (an open file, an update package).
#pragma once

#include "core/resource_table.h"
#include "core/service.h"

namespace quorl::shell {

class ResourcesService final : public Service {
 public:
  explicit ResourcesService(ResourceTable& table) : table_(table) {}
  std::string_view name() const override { return "resources"; }
  void call(std::string_view command, Invocation& call, Completion& done) override;

 private:
  ResourceTable& table_;
};

}  // namespace quorl::shell
