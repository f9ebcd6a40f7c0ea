// The desktop platform on Linux: GTK 3 and WebKitGTK 4.1.
#pragma once

#include <webkit2/webkit2.h>

#include <memory>
#include <vector>

#include "platform/desktop_platform.h"
#include "platform/gtk/main_web_view.h"
#include "platform/gtk/scheme_server.h"

namespace quorl::shell::gtk {

// Fixed when the platform is constructed; both switches are off unless asked for.
struct GtkPlatformOptions {
  // Lets WebKitWebDriver drive the window (test builds only).
  bool automation = false;
  // Passed to the view, and checked again by toggle_developer_tools.
  bool developer_tools = false;
};

// Use it in this order: build_application, create_window, run_event_loop. Signal handlers and
// callbacks hold a raw pointer to the object, so it must stay in place while GTK can still call
// them.
class GtkPlatform final : public DesktopPlatform {
 public:
  explicit GtkPlatform(GtkPlatformOptions options);
  ~GtkPlatform() override;

  std::string build_application(const AppContext& context) override;
  void run_event_loop(std::function<void()> on_ready) override;
  std::string create_window(const WindowSettings& window, const AppContext& context,
                            Dispatcher& dispatcher) override;
  void quit() override;
  std::string toolkit_version() const override;

  std::string fetch(const std::string& url, const std::function<void(std::optional<std::uint64_t>)>& started,
                    const std::function<bool(std::span<const std::uint8_t>)>& chunk) override;

  void pick_files(const OpenDialogRequest& request,
                  std::function<void(std::vector<std::string>)> done) override;
  void pick_save_path(const SaveDialogRequest& request,
                      std::function<void(std::optional<std::string>)> done) override;
  std::string open_external(const std::string& url) override;

  std::optional<WindowState> window_state(const std::string& label) override;
  std::vector<MonitorInfo> monitors() override;
  std::optional<MonitorInfo> primary_monitor() override;
  Point cursor_position() override;
  void toggle_maximize(const std::string& label) override;
  bool toggle_developer_tools(const std::string& label) override;

  std::optional<RgbaImage> decode_image(const std::vector<std::uint8_t>& encoded) override;

  bool show_menu_bar(const std::string& window_label, const std::vector<MenuEntry>& entries,
                     std::function<void(std::string id)> activated) override;
  bool popup_menu(const std::string& window_label, const std::vector<MenuEntry>& entries,
                  std::function<void(std::string id)> activated) override;
  void on_files_dropped(std::function<void(const std::string& uri_list)> handler) override;

 private:
  // The returned window is borrowed from main_view_ and must not be released.
  GtkWindow* window_with_label(const std::string& label) const;
  // Carries out a standard menu entry on the window and its page.
  void perform(StandardAction action);
  // Static because GLib calls it as a plain function; self carries the platform.
  static void on_automation_started(WebKitWebContext*, WebKitAutomationSession* session, gpointer self);

  GtkPlatformOptions options_;
  // An owned reference, null until build_application and released in the destructor.
  WebKitWebContext* web_context_ = nullptr;
  // Created by build_application and passed to the view by reference, so it is declared before
  // main_view_.
  std::unique_ptr<SchemeServer> scheme_;
  // Null until create_window, so code that can run earlier checks it.
  std::unique_ptr<MainWebView> main_view_;
  // Not owned; null until create_window.
  Dispatcher* dispatcher_ = nullptr;
  std::function<void(const std::string&)> files_dropped_;
  // True only around gtk_main; quit() reads it before stopping the loop.
  bool loop_running_ = false;
  // Remembers a quit that came before the loop, and is not cleared.
  bool quit_requested_ = false;
};

}  // namespace quorl::shell::gtk
