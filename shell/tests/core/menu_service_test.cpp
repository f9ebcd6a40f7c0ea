// Menus built by the page: the model, what the toolkit is asked to show, and activations.
#include <gtest/gtest.h>

#include "core/services/menu_service.h"
#include "support.h"

namespace quorl::shell {
namespace {

// Drives MenuService with the calls a page would make and checks both its answers and what it asks
// a presenter to show. Made items live in the fixture's resource table, and the first element of
// each "new" answer is the id that later calls pass as "rid". Showing a menu leaves a copy of its
// entries and its activation callback in the presenter. Running that callback sends a message back
// to the handler channel given when the menu was made.
class RecordingPresenter final : public MenuPresenter {
 public:
  bool show_menu_bar(const std::string& window, const std::vector<MenuEntry>& shown,
                     std::function<void(std::string)> on_activate) override {
    return record("bar " + window, shown, std::move(on_activate));
  }
  bool popup_menu(const std::string& window, const std::vector<MenuEntry>& shown,
                  std::function<void(std::string)> on_activate) override {
    return record("popup " + window, shown, std::move(on_activate));
  }
  // Both ways of showing a menu end here. The calls add up, but entries and callback are replaced
  // each time, so they belong to the latest menu shown.
  bool record(std::string what, const std::vector<MenuEntry>& shown, std::function<void(std::string)> on_activate) {
    calls.push_back(std::move(what));
    entries = shown;
    activate = std::move(on_activate);
    return true;
  }
  std::vector<std::string> calls;
  std::vector<MenuEntry> entries;
  std::function<void(std::string)> activate;
};

class MenuServiceTest : public ::testing::Test {
 protected:
  // The service gets the bare command, while the invocation carries it with its "plugin:menu|"
  // prefix, which is the form that rejection texts quote.
  Answer call(std::string_view command, nlohmann::json args) {
    testing::AnswerSlot slot;
    auto invocation = testing::json_call("plugin:menu|" + std::string(command), std::move(args));
    // Whatever channel id a call names, it gets the one recording handler, so the 1 in the tests'
    // handler argument has no meaning of its own.
    invocation.open_channel = [this](std::uint64_t) -> std::shared_ptr<PageChannel> { return handler; };
    Completion done = slot.completion();
    menus.call(command, invocation, done);
    return slot.wait();
  }
  // A refusal is reported with its text but does not end the test.
  nlohmann::ordered_json make(const char* kind, nlohmann::json options) {
    auto answer = call("new", {{"kind", kind}, {"options", std::move(options)}});
    EXPECT_EQ(answer.kind, Answer::Kind::json) << answer.rejection;
    return answer.json;
  }

  ResourceTable resources;
  RecordingPresenter presenter;
  // Declared after the table and the presenter because it is built from them; members are
  // destroyed in reverse order, so it also goes first.
  MenuService menus{resources, presenter};
  std::shared_ptr<testing::RecordingChannel> handler = std::make_shared<testing::RecordingChannel>();
};

TEST_F(MenuServiceTest, BuildsAMenuShowsItAndSendsActivationsToTheHandler) {
  auto open = make("MenuItem", {{"id", "open"}, {"text", "Apri"}});
  auto grid = make("Check", {{"id", "grid"}, {"text", "Griglia"}, {"checked", true}});
  auto file = make("Submenu", {{"id", "file"}, {"text", "File"}, {"items", {open[0]}}});
  // Only the menu is given a handler; the items above are made without one.
  auto bar = call("new", {{"kind", "Menu"}, {"options", nlohmann::json::object()}, {"handler", {{"__quorlChannel", 1}}}}).json;

  call("append", {{"rid", bar[0]}, {"kind", "Menu"}, {"items", {file[0]}}});
  // This list holds an id and the name of its kind, yet adds a single entry: with "open" already
  // there, the count below is 2, not 3.
  call("append", {{"rid", file[0]}, {"kind", "Submenu"}, {"items", {grid[0], "Check"}}});
  // Both changes come after the items were placed in the submenu, and the shown entries must still
  // carry them.
  call("set_text", {{"rid", open[0]}, {"kind", "MenuItem"}, {"text", "Apri…"}});
  call("set_enabled", {{"rid", grid[0]}, {"kind", "Check"}, {"enabled", false}});

  EXPECT_EQ(call("items", {{"rid", file[0]}, {"kind", "Submenu"}}).json.size(), 2u);
  // The bar itself holds only the submenu, so finding "grid" means searching nested items too.
  EXPECT_EQ(call("get", {{"rid", bar[0]}, {"kind", "Menu"}, {"id", "grid"}}).json[0], grid[0]);
  EXPECT_EQ(call("text", {{"rid", open[0]}, {"kind", "MenuItem"}}).json, "Apri…");
  EXPECT_EQ(call("is_checked", {{"rid", grid[0]}, {"kind", "Check"}}).json, true);

  // No window is named in the arguments; "main" in the presenter's call is the label that
  // json_call puts on the invocation.
  EXPECT_TRUE(call("set_as_window_menu", {{"rid", bar[0]}}).json.is_null());
  ASSERT_EQ(presenter.calls, std::vector<std::string>{"bar main"});
  ASSERT_EQ(presenter.entries.size(), 1u);
  const auto& shown = presenter.entries[0];
  EXPECT_EQ(shown.kind, MenuEntry::Kind::submenu);
  ASSERT_EQ(shown.items.size(), 2u);
  EXPECT_EQ(shown.items[0].text, "Apri…");
  EXPECT_EQ(shown.items[1].kind, MenuEntry::Kind::check);
  EXPECT_FALSE(shown.items[1].enabled);

  // The item has no handler of its own, so its activation reaches the one given with the menu that
  // is shown.
  presenter.activate("open");
  EXPECT_EQ(handler->messages, std::vector<std::string>{R"({"id":"open"})"});

  // Position 0 is "open", the first item placed; the answer names the removed item, and "grid"
  // stays behind.
  EXPECT_EQ(call("remove_at", {{"rid", file[0]}, {"kind", "Submenu"}, {"position", 0}}).json[0], open[0]);
  EXPECT_EQ(call("items", {{"rid", file[0]}, {"kind", "Submenu"}}).json.size(), 1u);
}

TEST_F(MenuServiceTest, RefusesUnknownKindsAndReferences) {
  EXPECT_EQ(call("new", {{"kind", "Tray"}}).rejection,
            "invalid args `kind` for command `plugin:menu|new`: one of Menu, Submenu, MenuItem, Check, Predefined");
  // Nothing has been made in this test yet, so no resource can have this id.
  EXPECT_EQ(call("items", {{"rid", 999}, {"kind", "Menu"}}).rejection, "the resource id is unknown");
  auto item = make("MenuItem", {{"text", "x"}});
  // The id exists but belongs to a plain item, and it is refused with the same text as an id that
  // does not exist.
  EXPECT_EQ(call("append", {{"rid", item[0]}, {"items", {item[0]}}}).rejection, "the resource id is unknown")
      << "an item holds no items";
  EXPECT_EQ(call("new", {{"kind", "Predefined"}, {"options", {{"item", "Teleport"}}}}).rejection,
            "invalid args `options` for command `plugin:menu|new`: expected `item` to name a predefined menu item");
  // Here the item is an object, About with null, rather than a plain name. Only the refusal is
  // required, not its wording.
  EXPECT_EQ(call("new", {{"kind", "Predefined"}, {"options", {{"item", {{"About", nullptr}}}}}}).kind,
            Answer::Kind::rejection);
}

TEST_F(MenuServiceTest, PredefinedEntriesCarryTheirActionAndTheDefaultMenuIsOneLikeAnyOther) {
  auto copy = make("Predefined", {{"item", "Copy"}});
  auto copy_as = make("Predefined", {{"item", "Copy"}, {"text", "Copia"}});
  // Without an "item" option a predefined entry becomes a separator, as the second entry below
  // shows.
  auto line = make("Predefined", nlohmann::json::object());
  auto edit = make("Submenu", {{"text", "Edit"}, {"items", {copy[0], line[0], copy_as[0]}}});
  auto bar = make("Menu", {{"items", {edit[0]}}});
  call("set_as_app_menu", {{"rid", bar[0]}});
  // This reference points into the presenter's list, which the next menu shown replaces, so it may
  // only be used before the default menu is set further down. The at(0) throws if nothing was
  // shown.
  const auto& entries = presenter.entries.at(0).items;
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].kind, MenuEntry::Kind::standard);
  EXPECT_EQ(entries[0].action, StandardAction::copy);
  EXPECT_EQ(entries[0].text, "Copy");
  EXPECT_EQ(entries[1].kind, MenuEntry::Kind::separator);
  EXPECT_EQ(entries[2].text, "Copia") << "a text of the page's own replaces the standard one";

  auto made = call("create_default", nlohmann::json::object()).json;
  // This local hides the fixture's service of the same name; call() still uses the member.
  auto menus = call("items", {{"rid", made[0]}, {"kind", "Menu"}}).json;
  ASSERT_EQ(menus.size(), 4u);
  // Positions count from 0: the second of four menus has seven entries, and its fifth is Copy.
  auto edit_items = call("items", {{"rid", menus[1]}, {"kind", "Submenu"}}).json;
  EXPECT_EQ(edit_items.size(), 7u);
  EXPECT_EQ(call("text", {{"rid", edit_items[4][0]}, {"kind", "Predefined"}}).json, "Copy");
  // Shown as the window's bar, a standard entry is the toolkit's to carry out, not the page's.
  call("set_as_window_menu", {{"rid", made[0]}});
  EXPECT_EQ(presenter.entries[3].items[0].action, StandardAction::minimize);
}

}  // namespace
}  // namespace quorl::shell
