// `menu`: menus the page builds item by item (held by id), shown as the window's menu bar or as
// a pop-up. Choosing an entry sends its id to the channel the page gave when creating it.
#pragma once

#include <memory>
#include <mutex>
#include <string_view>

#include "core/resource_table.h"
#include "core/service.h"
#include "platform/desktop_platform.h"

namespace quorl::shell {

class MenuService final : public Service {
 public:
  MenuService(ResourceTable& resources, MenuPresenter& presenter);
  std::string_view name() const override { return "menu"; }
  void call(std::string_view command, Invocation& call, Completion& done) override;

  // The application's own menu bar (File, Edit, View, Window of standard entries), made a
  // resource like any menu the page builds. Returns its resource id.
  std::uint32_t create_default_menu();
  // Shows a fresh default menu as the window's menu bar; false when the window does not exist.
  bool install_app_menu(const std::string& window_label);

  struct Node;

 private:
  Answer create(const Invocation& call);
  Answer change_children(std::string_view command, const Invocation& call);
  Answer item_property(std::string_view command, const Invocation& call);
  Answer present(std::string_view command, const Invocation& call);
  std::shared_ptr<Node> node_of(const nlohmann::json& reference) const;
  std::uint32_t hold(std::shared_ptr<Node> node);
  std::shared_ptr<Node> standard_node(std::string_view name);

  ResourceTable& resources_;
  MenuPresenter& presenter_;
  std::mutex mutex_;
  std::uint64_t next_id_ = 1;
};

}  // namespace quorl::shell
