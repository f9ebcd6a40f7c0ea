// `menu`: menus the page builds item by item (held by id), shown as the window's menu bar or as
// a pop-up. Choosing an entry sends its id to the channel the page gave when creating it.
#pragma once

#include <memory>
#include <mutex>

#include "core/resource_table.h"
#include "core/service.h"
#include "platform/desktop_platform.h"

namespace quorl::shell {

class MenuService final : public Service {
 public:
  MenuService(ResourceTable& resources, MenuPresenter& presenter);
  std::string_view name() const override { return "menu"; }
  void call(std::string_view command, Invocation& call, Completion& done) override;

  struct Node;

 private:
  Answer create(const Invocation& call);
  Answer change_children(std::string_view command, const Invocation& call);
  Answer item_property(std::string_view command, const Invocation& call);
  Answer present(std::string_view command, const Invocation& call);
  std::shared_ptr<Node> node_of(const nlohmann::json& reference) const;
  std::uint32_t hold(std::shared_ptr<Node> node);

  ResourceTable& resources_;
  MenuPresenter& presenter_;
  std::mutex mutex_;
  std::uint64_t next_id_ = 1;
};

}  // namespace quorl::shell
