// What a desktop toolkit gives the host: the event loop, the window with its web view, native
// dialogs, the system's URL handler. The GTK/WebKitGTK layer implements it on Linux; a
// Cocoa/WKWebView layer would implement the same class on macOS (see shell/README.md).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/updates/http_fetcher.h"

namespace quorl::shell {

struct AppContext;
struct WindowSettings;
class Dispatcher;

struct DialogFilter {
  std::string name;
  std::vector<std::string> extensions;
};

struct OpenDialogRequest {
  bool multiple = false;
  bool directory = false;
  std::vector<DialogFilter> filters;
};

struct SaveDialogRequest {
  std::string default_path;
  std::vector<DialogFilter> filters;
};

class FileDialogs {
 public:
  virtual ~FileDialogs() = default;
  // Called on the main thread; `chosen` is empty when the user cancelled.
  virtual void pick_files(const OpenDialogRequest& request,
                          std::function<void(std::vector<std::string> chosen)> done) = 0;
  virtual void pick_save_path(const SaveDialogRequest& request,
                              std::function<void(std::optional<std::string> chosen)> done) = 0;
};

class ExternalOpener {
 public:
  virtual ~ExternalOpener() = default;
  // Hands the URL to the system's default handler; an error text, or empty on success.
  virtual std::string open_external(const std::string& url) = 0;
};

struct Point {
  int x = 0;
  int y = 0;
};

struct Size {
  int width = 0;
  int height = 0;
};

struct MonitorInfo {
  std::string name;
  Point position;  // physical pixels
  Size size;
  double scale_factor = 1;
};

// A window as the toolkit sees it right now; sizes and positions in physical pixels.
struct WindowState {
  std::string title;
  Point inner_position, outer_position;
  Size inner_size, outer_size;
  double scale_factor = 1;
  bool focused = false, fullscreen = false, maximized = false, minimized = false;
  bool visible = false, resizable = false, decorated = false, closable = false;
  bool maximizable = false, minimizable = false, always_on_top = false, enabled = false;
  bool dark_theme = false;
  std::optional<MonitorInfo> monitor;
};

class WindowSystem {
 public:
  virtual ~WindowSystem() = default;
  // Called on the main thread. nullopt: no window has that label.
  virtual std::optional<WindowState> window_state(const std::string& label) = 0;
  virtual std::vector<MonitorInfo> monitors() = 0;
  virtual std::optional<MonitorInfo> primary_monitor() = 0;
  virtual Point cursor_position() = 0;
  virtual void toggle_maximize(const std::string& label) = 0;
  // Opens or closes the web view's inspector where developer tools are enabled; false otherwise.
  virtual bool toggle_developer_tools(const std::string& label) = 0;
};

struct RgbaImage {
  std::vector<std::uint8_t> rgba;
  int width = 0;
  int height = 0;
};

class ImageDecoder {
 public:
  virtual ~ImageDecoder() = default;
  // PNG, JPEG and the other formats the toolkit reads; nullopt when the bytes are no image.
  virtual std::optional<RgbaImage> decode_image(const std::vector<std::uint8_t>& encoded) = 0;
};

// What a standard (predefined) menu entry does: the toolkit carries it out itself.
enum class StandardAction {
  undo, redo, cut, copy, paste, select_all, minimize, maximize, fullscreen, close_window, quit
};

// A menu as the page built it: plain data the toolkit turns into native menus.
struct MenuEntry {
  enum class Kind { submenu, item, check, separator, standard };
  Kind kind = Kind::item;
  StandardAction action = StandardAction::undo;  // of a standard entry
  std::string id;
  std::string text;
  bool enabled = true;
  bool checked = false;
  std::string accelerator;
  std::vector<MenuEntry> items;  // of a submenu
};

class MenuPresenter {
 public:
  virtual ~MenuPresenter() = default;
  // Called on the main thread; `activated` gets the id of the entry the user chose.
  virtual bool show_menu_bar(const std::string& window_label, const std::vector<MenuEntry>& entries,
                             std::function<void(std::string id)> activated) = 0;
  virtual bool popup_menu(const std::string& window_label, const std::vector<MenuEntry>& entries,
                          std::function<void(std::string id)> activated) = 0;
};

class FileDropSource {
 public:
  virtual ~FileDropSource() = default;
  // `handler` gets the text/uri-list of every drop of files on the window, on the main thread,
  // before the page sees that drop.
  virtual void on_files_dropped(std::function<void(const std::string& uri_list)> handler) = 0;
};

class DesktopPlatform : public FileDialogs,
                        public FileDropSource,
                        public updates::HttpFetcher,
                        public ExternalOpener,
                        public WindowSystem,
                        public ImageDecoder,
                        public MenuPresenter {
 public:
  // The toolkit's runtime and its default application menu. An error text, or empty.
  virtual std::string build_application(const AppContext& context) = 0;
  // Runs the event loop on the calling thread until the window closes or quit() is called;
  // `on_ready` runs once, on the loop, when it has started.
  virtual void run_event_loop(std::function<void()> on_ready) = 0;
  // The window and its web view showing the page from the embedded assets; every call of the
  // page goes to `dispatcher`. An error text, or empty.
  virtual std::string create_window(const WindowSettings& window, const AppContext& context,
                                    Dispatcher& dispatcher) = 0;
  virtual void quit() = 0;
  virtual std::string toolkit_version() const = 0;
};

}  // namespace quorl::shell
