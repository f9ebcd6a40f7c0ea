/*
 * Builds menus as trees of shared nodes and shows them through the presenter. `create` makes a
 * node and `hold` puts it in the resource table; `change_children` and `item_property` find nodes
 * by id and work on them under `mutex_`. `present` copies the tree into MenuEntry values, so a
 * later edit shows only after the menu is presented again. When an entry is chosen, its id comes
 * back and `handler_for` finds the channel to tell. Children must exist before the menu that lists
 * them, as they are given by id.
 */
#include "core/services/menu_service.h"

#include <algorithm>
#include <optional>

#include "core/arguments.h"
#include "core/texts.h"

namespace quorl::shell {

// One menu or entry. Parents share ownership of their children, so an entry taken out of the table
// stays alive while a menu lists it, and one node may stand in several menus.
struct MenuService::Node final : Resource {
  std::string kind;  // Menu, Submenu, MenuItem, Check or Predefined
  std::uint32_t rid = 0;
  std::string id;
  std::string text;
  bool enabled = true;
  bool checked = false;
  std::string accelerator;
  std::optional<StandardAction> action;  // of a predefined entry other than a separator
  std::vector<std::shared_ptr<Node>> items;
  // Null when the entry has none of its own; the nearest ancestor's is then used.
  std::shared_ptr<PageChannel> handler;

  bool holds_items() const { return kind == "Menu" || kind == "Submenu"; }
  // Gives a list such as [7, "Check", "wrap"]; `node_of` reads its first element, so the page can
  // send it back as it is.
  nlohmann::ordered_json reference() const { return {rid, kind, id}; }
};

namespace {

using Node = MenuService::Node;
using Json = nlohmann::ordered_json;

// A kind added here needs a case in `entry_of` too, or it is shown as a plain item.
const std::vector<std::string> kKinds = {"Menu", "Submenu", "MenuItem", "Check", "Predefined"};

// The predefined entries: the page names one by `item`; the toolkit carries out its action.
struct PredefinedItem {
  const char* name;
  std::optional<StandardAction> action;  // none: a separator
  const char* text;
};
// Separator must stay first: `create` takes entry 0 when the page names no item.
constexpr PredefinedItem kPredefinedItems[] = {
    {"Separator", std::nullopt, ""},
    {"Undo", StandardAction::undo, "Undo"},
    {"Redo", StandardAction::redo, "Redo"},
    {"Cut", StandardAction::cut, "Cut"},
    {"Copy", StandardAction::copy, "Copy"},
    {"Paste", StandardAction::paste, "Paste"},
    {"SelectAll", StandardAction::select_all, "Select All"},
    {"Minimize", StandardAction::minimize, "Minimize"},
    {"Maximize", StandardAction::maximize, "Maximize"},
    {"Fullscreen", StandardAction::fullscreen, "Toggle Full Screen"},
    {"CloseWindow", StandardAction::close_window, "Close Window"},
    {"Quit", StandardAction::quit, "Quit"},
};

const PredefinedItem* predefined_item(std::string_view name) {
  for (const auto& item : kPredefinedItems)
    if (name == item.name) return &item;
  return nullptr;
}

// Copies the node and everything below it, so the result can be used without the lock and does not
// follow later edits.
MenuEntry entry_of(const Node& node) {
  MenuEntry entry;
  entry.kind = node.kind == "Submenu"      ? MenuEntry::Kind::submenu
               : node.kind == "Check"      ? MenuEntry::Kind::check
               : node.kind == "Predefined" ? (node.action ? MenuEntry::Kind::standard : MenuEntry::Kind::separator)
                                           : MenuEntry::Kind::item;
  if (node.action) entry.action = *node.action;
  entry.id = node.id;
  entry.text = node.text;
  entry.enabled = node.enabled;
  entry.checked = node.checked;
  entry.accelerator = node.accelerator;
  for (const auto& child : node.items) entry.items.push_back(entry_of(*child));
  return entry;
}

// The entry with that id and the nearest handler on the way to it.
std::shared_ptr<PageChannel> handler_for(const Node& node, const std::string& id,
                                         std::shared_ptr<PageChannel> inherited) {
  // An own handler replaces the inherited one for the whole subtree: with A on a submenu and B on
  // one of its items, that item reports to B and its siblings without one to A.
  auto handler = node.handler ? node.handler : inherited;
  if (node.id == id) return handler;
  // Null means either no such id or no handler on its path, so the search goes on with the next
  // sibling in both cases.
  for (const auto& child : node.items)
    if (auto found = handler_for(*child, id, handler)) return found;
  return nullptr;
}

// Searches depth first below the node, never testing the node itself; with equal ids the first one
// met wins.
std::shared_ptr<Node> find_by_id(const Node& node, const std::string& id) {
  for (const auto& child : node.items) {
    if (child->id == id) return child;
    if (auto found = find_by_id(*child, id)) return found;
  }
  return nullptr;
}

Answer bad(const Invocation& call, const char* argument, const char* expected) {
  return Answer::reject(texts::invalid_argument(call.command, argument, expected));
}

}  // namespace

MenuService::MenuService(ResourceTable& resources, MenuPresenter& presenter)
    : resources_(resources), presenter_(presenter) {}

// `name` must be in kPredefinedItems, as the lookup result is used without a test.
std::shared_ptr<Node> MenuService::standard_node(std::string_view name) {
  const auto* item = predefined_item(name);
  auto node = std::make_shared<Node>();
  node->kind = "Predefined";
  node->action = item->action;
  node->text = item->text;
  {
    std::lock_guard lock(mutex_);
    node->id = "menu-" + std::to_string(next_id_++);
  }
  hold(node);
  return node;
}

// Makes new nodes on every call: 14 standard entries, 4 submenus and the menu, 19 resources in
// all. The ids "File" to "Window" and "default-menu" are the same each time, while the standard
// entries take fresh numbers from the counter.
std::uint32_t MenuService::create_default_menu() {
  auto submenu = [this](const char* text, std::initializer_list<std::string_view> items) {
    auto node = std::make_shared<Node>();
    node->kind = "Submenu";
    node->text = text;
    node->id = text;
    for (auto name : items) node->items.push_back(standard_node(name));
    hold(node);
    return node;
  };
  auto menu = std::make_shared<Node>();
  menu->kind = "Menu";
  menu->id = "default-menu";
  menu->items = {
      submenu("File", {"CloseWindow", "Quit"}),
      submenu("Edit", {"Undo", "Redo", "Separator", "Cut", "Copy", "Paste", "SelectAll"}),
      submenu("View", {"Fullscreen"}),
      submenu("Window", {"Minimize", "Maximize", "Separator", "CloseWindow"}),
  };
  return hold(std::move(menu));
}

bool MenuService::install_app_menu(const std::string& window_label) {
  auto menu = std::dynamic_pointer_cast<Node>(resources_.get(create_default_menu()));
  std::vector<MenuEntry> entries;
  for (const auto& child : menu->items) entries.push_back(entry_of(*child));
  // Every entry of the default menu is a standard one the toolkit carries out itself.
  return presenter_.show_menu_bar(window_label, entries, [](std::string) {});
}

std::shared_ptr<Node> MenuService::node_of(const nlohmann::json& reference) const {
  // Both 7 and [7, "Check", "wrap"] name resource 7. An empty list or a null value is not an
  // integer and gives null.
  const nlohmann::json& rid = reference.is_array() && !reference.empty() ? reference[0] : reference;
  if (!rid.is_number_integer() || rid.get<std::int64_t>() < 0 || rid.get<std::int64_t>() > UINT32_MAX)
    return nullptr;
  // Null also for an id that belongs to another kind of resource. `mutex_` is not taken here, so
  // callers may hold it.
  return std::dynamic_pointer_cast<Node>(resources_.get(rid.get<std::uint32_t>()));
}

std::uint32_t MenuService::hold(std::shared_ptr<Node> node) {
  // The pointer is taken first because the move empties `node`; the table then keeps the object
  // alive.
  auto* raw = node.get();
  raw->rid = resources_.add(std::move(node));
  return raw->rid;
}

Answer MenuService::create(const Invocation& call) {
  const auto& args = call.args();
  auto kind = string_argument(call, "kind");
  if (!kind.ok()) return Answer::reject(kind.rejection());
  if (std::find(kKinds.begin(), kKinds.end(), *kind) == kKinds.end())
    return bad(call, "kind", "one of Menu, Submenu, MenuItem, Check, Predefined");
  auto node = std::make_shared<Node>();
  node->kind = *kind;
  const auto options = args.contains("options") && args["options"].is_object() ? args["options"] : nlohmann::json::object();
  {
    // Guards the counter, which moves on only when the page gave no id; null counts as none.
    std::lock_guard lock(mutex_);
    const auto id = options.find("id");
    if (id != options.end() && !id->is_null() && !id->is_string())
      return bad(call, "options", "expected `id` to be a string");
    node->id = id != options.end() && id->is_string() ? id->get<std::string>()
                                                      : "menu-" + std::to_string(next_id_++);
  }
  if (node->kind == "Predefined") {
    // Without an item the entry is a separator, as it always was.
    const auto item = options.find("item");
    const PredefinedItem* predefined =
        item == options.end() || item->is_null() ? &kPredefinedItems[0]
        : item->is_string()                      ? predefined_item(item->get<std::string>())
                                                 : nullptr;
    if (predefined == nullptr)
      return bad(call, "options", "expected `item` to name a predefined menu item");
    node->action = predefined->action;
    node->text = predefined->text;
  }
  // Runs after the predefined label is set, so a page's text replaces it. From here to the
  // accelerator, a value of the wrong type is ignored and the default stays.
  if (options.contains("text") && options["text"].is_string()) node->text = options["text"];
  if (options.contains("enabled") && options["enabled"].is_boolean()) node->enabled = options["enabled"];
  if (options.contains("checked") && options["checked"].is_boolean()) node->checked = options["checked"];
  if (options.contains("accelerator") && options["accelerator"].is_string()) node->accelerator = options["accelerator"];
  if (options.contains("items") && options["items"].is_array()) {
    if (!node->holds_items()) return bad(call, "items", "items only in a Menu or Submenu");
    // The node enters the table only at the end, so a bad reference refuses the command and leaves
    // no half-built menu behind.
    for (const auto& reference : options["items"]) {
      auto child = node_of(reference);
      if (!child) return bad(call, "items", "references to menu items made before");
      node->items.push_back(child);
    }
  }
  if (args.contains("handler") && !args["handler"].is_null()) {
    auto handler = channel_argument(call, "handler");
    if (!handler.ok()) return Answer::reject(handler.rejection());
    node->handler = *handler;
  }
  const std::string id = node->id;
  const auto rid = hold(std::move(node));
  return Answer::value(Json::array({rid, id}));
}

Answer MenuService::change_children(std::string_view command, const Invocation& call) {
  const auto& args = call.args();
  auto menu = node_of(args.value("rid", nlohmann::json()));
  if (!menu || !menu->holds_items()) return Answer::reject(std::string(texts::kUnknownResource));
  // Held to the end, so others that lock it see each edit whole. The mutex is not recursive:
  // nothing called below may lock it again.
  std::lock_guard lock(mutex_);
  if (command == "items") {
    Json list = Json::array();
    for (const auto& child : menu->items) list.push_back(child->reference());
    return Answer::value(std::move(list));
  }
  if (command == "get") {
    auto id = optional_string_argument(call, "id", "");
    if (!id.ok()) return Answer::reject(id.rejection());
    auto found = find_by_id(*menu, *id);
    return Answer::value(found ? found->reference() : Json(nullptr));
  }
  if (command == "remove_at") {
    auto at = optional_u64_argument(call, "position", 0);
    if (!at.ok()) return Answer::reject(at.rejection());
    if (*at >= menu->items.size()) return Answer::value(nullptr);
    const auto position = static_cast<std::size_t>(*at);
    auto removed = menu->items[position];
    menu->items.erase(menu->items.begin() + static_cast<std::ptrdiff_t>(position));
    return Answer::value(removed->reference());
  }
  if (command == "remove") {
    auto item = node_of(args.value("item", nlohmann::json()));
    // Takes out every direct child that is this node. An unknown item is null and matches nothing,
    // because null children are never added.
    std::erase(menu->items, item);
    return Answer::value(nullptr);
  }
  // append, prepend, insert: one reference or a list of them.
  std::vector<std::shared_ptr<Node>> added;
  const auto items = args.value("items", nlohmann::json());
  // [rid, kind] is one reference; [rid, rid, ...] and [[rid, kind], ...] are several.
  const bool single = items.is_array() && !items.empty() && items[0].is_number() &&
                      (items.size() == 1 || items[1].is_string());
  for (const auto& reference : single ? nlohmann::json::array({items}) : items) {
    auto child = node_of(reference);
    // A menu inside itself would make `entry_of` and the searches descend without end.
    if (!child || child == menu) return bad(call, "items", "references to menu items made before");
    added.push_back(child);
  }
  std::size_t position = command == "prepend" ? 0 : menu->items.size();
  if (command == "insert") {
    auto at = optional_u64_argument(call, "position", 0);
    if (!at.ok()) return Answer::reject(at.rejection());
    // With 3 entries, position 10 becomes 3 and the insert acts as an append; without a position
    // it goes first.
    position = static_cast<std::size_t>(std::min<std::uint64_t>(*at, menu->items.size()));
  }
  menu->items.insert(menu->items.begin() + static_cast<std::ptrdiff_t>(position), added.begin(), added.end());
  return Answer::value(nullptr);
}

Answer MenuService::item_property(std::string_view command, const Invocation& call) {
  const auto& args = call.args();
  auto item = node_of(args.value("rid", nlohmann::json()));
  if (!item) return Answer::reject(std::string(texts::kUnknownResource));
  std::lock_guard lock(mutex_);
  if (command == "text") return Answer::value(item->text);
  if (command == "is_enabled") return Answer::value(item->enabled);
  if (command == "is_checked") return Answer::value(item->checked);
  if (command == "set_text") {
    if (!args.value("text", nlohmann::json()).is_string()) return bad(call, "text", "expected a string");
    item->text = args["text"];
  } else if (command == "set_enabled") {
    if (!args.value("enabled", nlohmann::json()).is_boolean()) return bad(call, "enabled", "expected a boolean");
    item->enabled = args["enabled"];
  } else if (command == "set_checked") {
    if (!args.value("checked", nlohmann::json()).is_boolean()) return bad(call, "checked", "expected a boolean");
    item->checked = args["checked"];
  } else if (command == "set_accelerator") {
    const auto accelerator = args.value("accelerator", nlohmann::json());
    // Anything but a string, a missing value included, clears the accelerator.
    item->accelerator = accelerator.is_string() ? accelerator.get<std::string>() : "";
  } else {
    // set_icon: menu entries are shown as text only here.
  }
  return Answer::value(nullptr);
}

Answer MenuService::present(std::string_view command, const Invocation& call) {
  const auto& args = call.args();
  auto menu = node_of(args.value("rid", nlohmann::json()));
  if (!menu || !menu->holds_items()) return Answer::reject(std::string(texts::kUnknownResource));
  std::vector<MenuEntry> entries;
  {
    // The lock covers the copying only, so the presenter is called without it.
    std::lock_guard lock(mutex_);
    for (const auto& child : menu->items) entries.push_back(entry_of(*child));
  }
  // Holding `menu` keeps the tree alive after the page drops its id. The handler is looked up at
  // the time of the choice, in the tree as it then is; without one nothing is sent.
  auto activated = [menu](std::string id) {
    if (auto handler = handler_for(*menu, id, nullptr)) handler->send(Json{{"id", id}}.dump());
  };
  auto window_argument = optional_string_argument(call, "window", call.window_label);
  if (!window_argument.ok()) return Answer::reject(window_argument.rejection());
  const std::string window = *window_argument;
  const bool shown = command == "popup" ? presenter_.popup_menu(window, entries, activated)
                                        : presenter_.show_menu_bar(window, entries, activated);
  if (!shown) return Answer::reject("window not found: " + window);
  return Answer::value(nullptr);
}

void MenuService::call(std::string_view command, Invocation& call, Completion& done) {
  if (command == "new") return done(create(call));
  if (command == "append" || command == "prepend" || command == "insert" || command == "remove" ||
      command == "remove_at" || command == "items" || command == "get")
    return done(change_children(command, call));
  // A command added here needs its own branch in `item_property`, where one without a branch is
  // answered with null as if carried out.
  if (command == "text" || command == "set_text" || command == "is_enabled" ||
      command == "set_enabled" || command == "is_checked" || command == "set_checked" ||
      command == "set_accelerator" || command == "set_icon")
    return done(item_property(command, call));
  if (command == "popup" || command == "set_as_window_menu" || command == "set_as_app_menu")
    return done(present(command, call));
  // Application-wide menu roles exist on macOS only.
  if (command == "set_as_help_menu_for_nsapp" || command == "set_as_windows_menu_for_nsapp")
    return done(Answer::value(nullptr));
  if (command == "create_default") {
    const auto rid = create_default_menu();
    return done(Answer::value(Json::array({rid, "default-menu"})));
  }
  done(Answer::reject(texts::command_not_found("plugin:menu|" + std::string(command))));
}

}  // namespace quorl::shell
