// A desktop platform without a display, for tests of the host: it records what the host asked of it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/host.h"
#include "platform/desktop_platform.h"
#include "support.h"

namespace quorl::shell::testing {

// A minimal valid context for the host to start with.
inline ContextOrError test_context() {
  static const auto kEntries = page_only_assets();
  return build_app_context(kTestSettings, kEntries->entries);
}

class FakePlatform final : public DesktopPlatform {
 public:
  std::string build_application(const AppContext&) override {
    events.push_back("build_application");
    return build_error;
  }
  void run_event_loop(std::function<void()> on_ready) override {
    events.push_back("loop");
    on_ready();
    if (during_loop) during_loop();
    events.push_back("loop ended");
  }
  std::string create_window(const WindowSettings& window, const AppContext&, Dispatcher& d) override {
    events.push_back("window " + window.label);
    dispatcher = &d;
    return window_error;
  }
  void quit() override { events.push_back("quit"); }
  std::string fetch(const std::string&, const std::function<void(std::optional<std::uint64_t>)>&,
                    const std::function<bool(std::span<const std::uint8_t>)>&) override {
    return "no network in this test";
  }
  std::string toolkit_version() const override { return "fake 1"; }
  void pick_files(const OpenDialogRequest&, std::function<void(std::vector<std::string>)> done) override { done(picked); }
  void pick_save_path(const SaveDialogRequest&, std::function<void(std::optional<std::string>)> done) override { done({}); }
  std::string open_external(const std::string&) override { return {}; }
  std::optional<WindowState> window_state(const std::string&) override { return std::nullopt; }
  std::vector<MonitorInfo> monitors() override { return {}; }
  std::optional<MonitorInfo> primary_monitor() override { return std::nullopt; }
  Point cursor_position() override { return {}; }
  void toggle_maximize(const std::string&) override {}
  bool toggle_developer_tools(const std::string&) override { return false; }
  std::optional<RgbaImage> decode_image(const std::vector<std::uint8_t>&) override { return std::nullopt; }
  bool show_menu_bar(const std::string& window, const std::vector<MenuEntry>& entries,
                     std::function<void(std::string)>) override {
    events.push_back("menu bar " + window);
    menu_bar = entries;
    return true;
  }
  bool popup_menu(const std::string&, const std::vector<MenuEntry>&, std::function<void(std::string)>) override { return false; }
  void on_files_dropped(std::function<void(const std::string&)> handler) override {
    drop_files = std::move(handler);
  }

  std::vector<std::string> events;
  std::vector<MenuEntry> menu_bar;
  std::string build_error, window_error;
  std::function<void()> during_loop;
  Dispatcher* dispatcher = nullptr;
  // What the open dialog answers, as if the user had picked it.
  std::vector<std::string> picked;
  // Set by the host: call it with a URI list as if files were dropped on the window.
  std::function<void(const std::string&)> drop_files;
};

}  // namespace quorl::shell::testing
