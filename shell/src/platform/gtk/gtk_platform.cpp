/*
 * Drives the application's single window and web view with GTK 3 and WebKitGTK, and answers
 * questions about windows, monitors, dialogs, menus and images. build_application must come first,
 * since it makes the web context and scheme server that create_window builds the view on;
 * run_event_loop then blocks until quit. Calls from the page arrive through the scheme server and
 * go to the dispatcher stored by create_window. Dialogs and menus return at once and report later
 * through callbacks held on the heap, which signal handlers reach as raw pointers. Methods that
 * take a window label first resolve it against the main view.
 */
#include "platform/gtk/gtk_platform.h"

#include <filesystem>

#include "core/dispatcher.h"
#include "platform/gtk/http_fetch.h"

namespace quorl::shell::gtk {
namespace {

// Turns each named extension list into one chooser filter: "png" and "jpg" become the patterns
// *.png and *.jpg under a single name.
void add_filters(GtkFileChooser* chooser, const std::vector<DialogFilter>& filters) {
  for (const auto& wanted : filters) {
    // A filter without patterns would match no file, so an entry with no extensions is left out.
    if (wanted.extensions.empty()) continue;
    GtkFileFilter* filter = gtk_file_filter_new();
    gtk_file_filter_set_name(filter, wanted.name.c_str());
    for (const auto& extension : wanted.extensions)
      gtk_file_filter_add_pattern(filter, ("*." + extension).c_str());
    // The chooser takes ownership of the new filter, so it is not released here.
    gtk_file_chooser_add_filter(chooser, filter);
  }
}

// Copies the selection out of the chooser. GTK hands over both the list and its strings, so each
// string is freed after copying and the list nodes at the end.
std::vector<std::string> chosen_paths(GtkFileChooser* chooser) {
  std::vector<std::string> paths;
  GSList* files = gtk_file_chooser_get_filenames(chooser);
  for (GSList* item = files; item != nullptr; item = item->next) {
    paths.emplace_back(static_cast<char*>(item->data));
    g_free(item->data);
  }
  g_slist_free(files);
  return paths;
}

// Runs a native chooser without blocking the loop and hands its answer on once.
template <typename Done>
void run_chooser(GtkFileChooserNative* dialog, Done done) {
  // The callback moves to the heap because the signal fires after this function has returned.
  auto owned = std::make_unique<Done>(std::move(done));
  g_signal_connect_data(
      dialog, "response",
      G_CALLBACK(+[](GtkNativeDialog* native, gint response, gpointer data) {
        // Takes the callback back, so it is freed when the handler ends. The signal has no destroy
        // notify for it, which means this handler must run only once per dialog.
        std::unique_ptr<Done> finish(static_cast<Done*>(data));
        (*finish)(GTK_FILE_CHOOSER(native), response == GTK_RESPONSE_ACCEPT);
        // Drops the reference from creating the dialog, and only after the callback has read the
        // chosen names from it.
        g_object_unref(native);
      }),
      owned.release(), nullptr, GConnectFlags(0));
  gtk_native_dialog_show(GTK_NATIVE_DIALOG(dialog));
}

// GDK reports geometry in application pixels, while MonitorInfo holds physical ones, so position
// and size are multiplied by the scale: 1920x1080 at scale 2 becomes 3840x2160.
MonitorInfo monitor_info(GdkMonitor* monitor) {
  GdkRectangle area;
  gdk_monitor_get_geometry(monitor, &area);
  const int scale = gdk_monitor_get_scale_factor(monitor);
  const char* model = gdk_monitor_get_model(monitor);
  // The model name can be null, which a std::string must not be built from.
  return MonitorInfo{model ? model : "", {area.x * scale, area.y * scale},
                     {area.width * scale, area.height * scale}, static_cast<double>(scale)};
}

// Dark counts either as the explicit preference or as a theme name ending in "-dark", such as
// Adwaita-dark. The suffix test is case-sensitive.
bool prefers_dark_theme() {
  GtkSettings* settings = gtk_settings_get_default();
  gboolean dark = FALSE;
  gchar* theme = nullptr;
  g_object_get(settings, "gtk-application-prefer-dark-theme", &dark, "gtk-theme-name", &theme, nullptr);
  const bool named_dark = theme != nullptr && g_str_has_suffix(theme, "-dark");
  // g_object_get returned a copy of the string, which belongs to the caller.
  g_free(theme);
  return dark || named_dark;
}

// Where a chosen entry goes: the page's entries to the page, standard ones to the toolkit.
struct MenuHandlers {
  std::function<void(std::string id)> page;
  std::function<void(StandardAction)> standard;
};
using MenuActivation = std::shared_ptr<MenuHandlers>;

// What one native item needs when it is chosen. Each item shares the handlers, so they live until
// the last item of the menu is gone. The action is set for standard entries only, and its presence
// decides which handler runs.
struct ActivatedEntry {
  MenuActivation handlers;
  std::string id;
  std::optional<StandardAction> action;
};

// Declared ahead because menu_item and fill_menu call each other, one level deeper for each nested
// submenu.
void fill_menu(GtkMenuShell* shell, const std::vector<MenuEntry>& entries, const MenuActivation& activated);

GtkWidget* menu_item(const MenuEntry& entry, const MenuActivation& activated) {
  GtkWidget* item = nullptr;
  switch (entry.kind) {
    // Returns early: a separator gets neither the enabled state nor an activation handler.
    case MenuEntry::Kind::separator: return gtk_separator_menu_item_new();
    case MenuEntry::Kind::check:
      item = gtk_check_menu_item_new_with_label(entry.text.c_str());
      // Set before the handler is connected below, because changing the state emits "activate" and
      // would otherwise report a choice the user never made.
      gtk_check_menu_item_set_active(GTK_CHECK_MENU_ITEM(item), entry.checked);
      break;
    case MenuEntry::Kind::submenu: {
      item = gtk_menu_item_new_with_label(entry.text.c_str());
      GtkWidget* submenu = gtk_menu_new();
      fill_menu(GTK_MENU_SHELL(submenu), entry.items, activated);
      gtk_menu_item_set_submenu(GTK_MENU_ITEM(item), submenu);
      break;
    }
    case MenuEntry::Kind::item:
    case MenuEntry::Kind::standard: item = gtk_menu_item_new_with_label(entry.text.c_str()); break;
  }
  gtk_widget_set_sensitive(item, entry.enabled);
  // A submenu's own item only opens it; the entries inside have handlers of their own.
  if (entry.kind != MenuEntry::Kind::submenu) {
    // Copies the id and action, since the MenuEntry list may be gone by the time the user chooses.
    auto data = std::make_unique<ActivatedEntry>(ActivatedEntry{
        activated, entry.id,
        entry.kind == MenuEntry::Kind::standard ? std::optional(entry.action) : std::nullopt});
    g_signal_connect_data(
        item, "activate", G_CALLBACK(+[](GtkMenuItem*, gpointer p) {
          auto* chosen = static_cast<ActivatedEntry*>(p);
          if (chosen->action)
            chosen->handlers->standard(*chosen->action);
          else
            chosen->handlers->page(chosen->id);
        }),
        data.release(), [](gpointer p, GClosure*) { delete static_cast<ActivatedEntry*>(p); },
        GConnectFlags(0));
  }
  return item;
}

void fill_menu(GtkMenuShell* shell, const std::vector<MenuEntry>& entries, const MenuActivation& activated) {
  for (const auto& entry : entries) gtk_menu_shell_append(shell, menu_item(entry, activated));
}

}  // namespace

// Stores the options only; GTK is not touched until build_application.
GtkPlatform::GtkPlatform(GtkPlatformOptions options) : options_(std::move(options)) {}

// The view goes first because it was built on the web context, whose raw reference is released by
// hand here, before the remaining members are destroyed.
GtkPlatform::~GtkPlatform() {
  main_view_.reset();
  if (web_context_) g_object_unref(web_context_);
}

std::string GtkPlatform::build_application(const AppContext& context) {
  // gtk_init_check reports a missing display instead of ending the process as gtk_init would, so
  // the caller receives an error text.
  if (!gtk_init_check(nullptr, nullptr)) return "cannot open the display";
  // The web view's storage lives in the user's data folder under the application's identifier,
  // and the page's origin never changes, so projects stored by one release are found by the next.
  const auto data = std::filesystem::path(g_get_user_data_dir()) / context.package.identifier;
  const auto cache = std::filesystem::path(g_get_user_cache_dir()) / context.package.identifier;
  WebKitWebsiteDataManager* manager = webkit_website_data_manager_new(
      "base-data-directory", data.c_str(), "base-cache-directory", cache.c_str(), nullptr);
  web_context_ = webkit_web_context_new_with_website_data_manager(manager);
  // The context keeps its own reference to the manager, so ours can go.
  g_object_unref(manager);

  // Both callbacks look up dispatcher_ and main_view_ at the time of the call, because
  // create_window sets them only later.
  scheme_ = std::make_unique<SchemeServer>(
      context.assets,
      [this](Invocation call, Completion done) {
        // A call that arrives before create_window is answered with a rejection, so the page is
        // not left waiting.
        if (dispatcher_ == nullptr) return done(Answer::reject("the window is not ready"));
        dispatcher_->invoke(std::move(call), std::move(done));
      },
      [this](WebKitWebView* view) { return main_view_ ? main_view_->identify(view) : Sender{}; });
  // Registered before any view exists, so the first page load already finds the scheme.
  scheme_->register_on(web_context_);

  // Without this option the context accepts no automation sessions and the signal is not
  // connected.
  if (options_.automation) {
    webkit_web_context_set_automation_allowed(web_context_, TRUE);
    g_signal_connect(web_context_, "automation-started", G_CALLBACK(on_automation_started), this);
  }
  // GTK has no application-wide menu on most Linux desktops: the window carries no menu bar,
  // and the web view keeps its own editing shortcuts.
  return {};
}

void GtkPlatform::on_automation_started(WebKitWebContext*, WebKitAutomationSession* session, gpointer self) {
  auto* platform = static_cast<GtkPlatform*>(self);
  WebKitApplicationInfo* info = webkit_application_info_new();
  webkit_application_info_set_name(info, "Quorl");
  webkit_application_info_set_version(info, 1, 2, 4);
  webkit_automation_session_set_application_info(session, info);
  // Balances webkit_application_info_new; the session no longer needs our reference.
  webkit_application_info_unref(info);
  g_signal_connect(session, "create-web-view",
                   G_CALLBACK(+[](WebKitAutomationSession*, gpointer data) -> WebKitWebView* {
                     auto* p = static_cast<GtkPlatform*>(data);
                     // The driver gets the existing main view instead of a new one, or null while
                     // there is none.
                     return p->main_view_ ? p->main_view_->view() : nullptr;
                   }),
                   platform);
}

// Queues on_ready as an idle source before entering the loop, so it runs from inside gtk_main and
// can use anything that needs a running loop.
void GtkPlatform::run_event_loop(std::function<void()> on_ready) {
  auto ready = std::make_unique<std::function<void()>>(std::move(on_ready));
  g_idle_add_full(
      G_PRIORITY_HIGH_IDLE,
      [](gpointer data) -> gboolean {
        (*static_cast<std::function<void()>*>(data))();
        // Removing the source makes the callback run once; its destroy notify then frees the heap
        // copy.
        return G_SOURCE_REMOVE;
      },
      ready.release(), [](gpointer data) { delete static_cast<std::function<void()>*>(data); });
  // Set before gtk_main because quit() is called from handlers running inside it. If quit() came
  // earlier, for instance because the window was destroyed during setup, the loop is not entered
  // at all. The request is not reset, so a later call returns at once too.
  loop_running_ = true;
  if (!quit_requested_) gtk_main();
  loop_running_ = false;
}

// Stored until create_window passes it on to the view, so it has to be set before that call.
void GtkPlatform::on_files_dropped(std::function<void(const std::string&)> handler) {
  files_dropped_ = std::move(handler);
}

std::string GtkPlatform::create_window(const WindowSettings& window, const AppContext& context,
                                       Dispatcher& dispatcher) {
  // Also covers the case where build_application failed or was not called.
  if (web_context_ == nullptr) return "the web context was not created";
  // Set before the view is built, so a call from a page that starts loading at once finds its
  // dispatcher. Only the address is kept: the dispatcher must outlive the page's calls.
  dispatcher_ = &dispatcher;
  main_view_ = std::make_unique<MainWebView>(
      window, web_context_, dispatcher, *scheme_,
      WebViewOptions{options_.automation, options_.developer_tools, files_dropped_});
  // The icon must be a square of RGBA pixels, 8 bits a channel and without row padding. A side of
  // 64, for example, needs 256 bytes a row and 16384 in all.
  GBytes* pixels = g_bytes_new(context.window_icon_rgba.data(), context.window_icon_rgba.size());
  GdkPixbuf* icon = gdk_pixbuf_new_from_bytes(pixels, GDK_COLORSPACE_RGB, TRUE, 8, kWindowIconSide,
                                              kWindowIconSide, kWindowIconSide * 4);
  gtk_window_set_icon(GTK_WINDOW(main_view_->window()), icon);
  // The window holds its own reference to the icon, and the icon to its pixels, so both local
  // references are dropped.
  g_object_unref(icon);
  g_bytes_unref(pixels);
  // Closing the single window ends the loop.
  g_signal_connect(main_view_->window(), "destroy", G_CALLBACK(+[](GtkWidget*, gpointer self) {
                     static_cast<GtkPlatform*>(self)->quit();
                   }),
                   this);
  return {};
}

// May be called before, during or after the loop. The flag stops a loop that has not started, and
// gtk_main_quit is reached only when one is running, since GTK complains otherwise.
void GtkPlatform::quit() {
  quit_requested_ = true;
  if (loop_running_ && gtk_main_level() > 0) gtk_main_quit();
}

std::string GtkPlatform::fetch(const std::string& url,
                               const std::function<void(std::optional<std::uint64_t>)>& started,
                               const std::function<bool(std::span<const std::uint8_t>)>& chunk) {
  return fetch_with_soup(url, started, chunk);
}

// Asks the library loaded at run time, which can be newer than the headers used for the build.
std::string GtkPlatform::toolkit_version() const {
  return "WebKitGTK " + std::to_string(webkit_get_major_version()) + "." +
         std::to_string(webkit_get_minor_version()) + "." + std::to_string(webkit_get_micro_version());
}

void GtkPlatform::pick_files(const OpenDialogRequest& request,
                             std::function<void(std::vector<std::string>)> done) {
  // Before the window exists the dialog simply opens without a parent.
  GtkWindow* parent = main_view_ ? GTK_WINDOW(main_view_->window()) : nullptr;
  auto* dialog = gtk_file_chooser_native_new(
      nullptr, parent,
      request.directory ? GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER : GTK_FILE_CHOOSER_ACTION_OPEN,
      nullptr, nullptr);
  gtk_file_chooser_set_select_multiple(GTK_FILE_CHOOSER(dialog), request.multiple);
  add_filters(GTK_FILE_CHOOSER(dialog), request.filters);
  // Cancelling passes on an empty list, so the callback is told in either case.
  run_chooser(dialog, [done = std::move(done)](GtkFileChooser* chooser, bool accepted) {
    done(accepted ? chosen_paths(chooser) : std::vector<std::string>{});
  });
}

void GtkPlatform::pick_save_path(const SaveDialogRequest& request,
                                 std::function<void(std::optional<std::string>)> done) {
  GtkWindow* parent = main_view_ ? GTK_WINDOW(main_view_->window()) : nullptr;
  auto* dialog = gtk_file_chooser_native_new(nullptr, parent, GTK_FILE_CHOOSER_ACTION_SAVE, nullptr, nullptr);
  auto* chooser = GTK_FILE_CHOOSER(dialog);
  gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
  // Only the last part of the path is suggested: "/tmp/plan.json" gives "plan.json", while "/tmp/"
  // has no file name and leaves the field alone.
  const std::filesystem::path suggested(request.default_path);
  if (!suggested.filename().empty()) gtk_file_chooser_set_current_name(chooser, suggested.filename().c_str());
  auto filters = request.filters;
  // Without filters of its own, the dialog offers the suggested name's extension.
  if (filters.empty() && suggested.has_extension())
    filters.push_back({"File", {suggested.extension().string().substr(1)}});
  // For "plan.json" without filters, the extension ".json" loses its dot above, and add_filters
  // makes it *.json.
  add_filters(chooser, filters);
  run_chooser(dialog, [done = std::move(done)](GtkFileChooser* chosen, bool accepted) {
    auto paths = accepted ? chosen_paths(chosen) : std::vector<std::string>{};
    done(paths.empty() ? std::nullopt : std::optional<std::string>(paths.front()));
  });
}

// Null when the window is not built yet or the label is not its own; callers treat both as an
// unknown window.
GtkWindow* GtkPlatform::window_with_label(const std::string& label) const {
  if (!main_view_ || label != main_view_->label()) return nullptr;
  return GTK_WINDOW(main_view_->window());
}

// Collects the state in two parts: what GtkWindow knows, and what only the underlying GdkWindow
// can tell. GTK sizes are multiplied by the scale, so 800x600 at scale 2 is reported as 1600x1200.
std::optional<WindowState> GtkPlatform::window_state(const std::string& label) {
  GtkWindow* window = window_with_label(label);
  if (window == nullptr) return std::nullopt;
  const int scale = gtk_widget_get_scale_factor(GTK_WIDGET(window));
  WindowState state;
  state.title = gtk_window_get_title(window) ? gtk_window_get_title(window) : "";
  int x = 0, y = 0, width = 0, height = 0;
  gtk_window_get_position(window, &x, &y);
  gtk_window_get_size(window, &width, &height);
  state.inner_position = {x * scale, y * scale};
  state.inner_size = {width * scale, height * scale};
  // The outer frame starts out equal to the inner one and is replaced below once there is a
  // GdkWindow to ask.
  state.outer_position = state.inner_position;
  state.outer_size = state.inner_size;
  GdkWindow* surface = gtk_widget_get_window(GTK_WIDGET(window));
  // A window that has not been realized has no GdkWindow; the flags then stay false and the
  // monitor stays empty.
  if (surface != nullptr) {
    GdkRectangle frame;
    gdk_window_get_frame_extents(surface, &frame);
    state.outer_position = {frame.x * scale, frame.y * scale};
    state.outer_size = {frame.width * scale, frame.height * scale};
    const GdkWindowState flags = gdk_window_get_state(surface);
    state.minimized = flags & GDK_WINDOW_STATE_ICONIFIED;
    state.fullscreen = flags & GDK_WINDOW_STATE_FULLSCREEN;
    state.always_on_top = flags & GDK_WINDOW_STATE_ABOVE;
    if (GdkMonitor* monitor = gdk_display_get_monitor_at_window(gdk_display_get_default(), surface))
      state.monitor = monitor_info(monitor);
  }
  state.scale_factor = scale;
  state.focused = gtk_window_is_active(window);
  state.maximized = gtk_window_is_maximized(window);
  state.visible = gtk_widget_get_visible(GTK_WIDGET(window));
  state.resizable = gtk_window_get_resizable(window);
  state.decorated = gtk_window_get_decorated(window);
  state.closable = gtk_window_get_deletable(window);
  // GTK has no separate setting for this, so it follows whether the window can be resized.
  state.maximizable = state.resizable;
  state.minimizable = true;
  state.enabled = gtk_widget_get_sensitive(GTK_WIDGET(window));
  state.dark_theme = prefers_dark_theme();
  return state;
}

std::vector<MonitorInfo> GtkPlatform::monitors() {
  std::vector<MonitorInfo> out;
  GdkDisplay* display = gdk_display_get_default();
  if (display == nullptr) return out;
  for (int i = 0; i < gdk_display_get_n_monitors(display); ++i)
    out.push_back(monitor_info(gdk_display_get_monitor(display, i)));
  return out;
}

// Some displays, Wayland ones among them, name no primary monitor; the first in the list stands
// in. Nothing is returned only without a display or monitors.
std::optional<MonitorInfo> GtkPlatform::primary_monitor() {
  GdkDisplay* display = gdk_display_get_default();
  GdkMonitor* monitor = display ? gdk_display_get_primary_monitor(display) : nullptr;
  if (monitor == nullptr && display && gdk_display_get_n_monitors(display) > 0)
    monitor = gdk_display_get_monitor(display, 0);
  if (monitor == nullptr) return std::nullopt;
  return monitor_info(monitor);
}

Point GtkPlatform::cursor_position() {
  GdkDisplay* display = gdk_display_get_default();
  GdkSeat* seat = display ? gdk_display_get_default_seat(display) : nullptr;
  GdkDevice* pointer = seat ? gdk_seat_get_pointer(seat) : nullptr;
  // Without a display, seat or pointer the answer is 0,0.
  if (pointer == nullptr) return {};
  int x = 0, y = 0;
  gdk_device_get_position(pointer, nullptr, &x, &y);
  return {x, y};
}

// Asks for the change only; the window manager applies it, so the reported state may change a
// little later.
void GtkPlatform::toggle_maximize(const std::string& label) {
  GtkWindow* window = window_with_label(label);
  if (window == nullptr) return;
  if (gtk_window_is_maximized(window))
    gtk_window_unmaximize(window);
  else
    gtk_window_maximize(window);
}

bool GtkPlatform::toggle_developer_tools(const std::string& label) {
  // False means the tools are disabled or the label is unknown, not that the inspector was closed.
  if (!options_.developer_tools || window_with_label(label) == nullptr) return false;
  WebKitWebInspector* inspector = webkit_web_view_get_inspector(main_view_->view());
  if (webkit_web_inspector_is_attached(inspector) || webkit_web_inspector_get_web_view(inspector))
    webkit_web_inspector_close(inspector);
  else
    webkit_web_inspector_show(inspector);
  return true;
}

std::optional<RgbaImage> GtkPlatform::decode_image(const std::vector<std::uint8_t>& encoded) {
  GdkPixbufLoader* loader = gdk_pixbuf_loader_new();
  // Closing the loader completes the decoding, so the image counts as read only when both steps
  // succeed.
  const bool read = gdk_pixbuf_loader_write(loader, encoded.data(), encoded.size(), nullptr) &&
                    gdk_pixbuf_loader_close(loader, nullptr);
  GdkPixbuf* decoded = read ? gdk_pixbuf_loader_get_pixbuf(loader) : nullptr;
  std::optional<RgbaImage> image;
  if (decoded != nullptr) {
    // Either branch leaves one reference that is ours, so the single unref after copying fits
    // both. An image without alpha gets an opaque channel added.
    GdkPixbuf* rgba = gdk_pixbuf_get_has_alpha(decoded) ? GDK_PIXBUF(g_object_ref(decoded))
                                                         : gdk_pixbuf_add_alpha(decoded, FALSE, 0, 0, 0);
    const int width = gdk_pixbuf_get_width(rgba), height = gdk_pixbuf_get_height(rgba);
    const int stride = gdk_pixbuf_get_rowstride(rgba);
    const guint8* pixels = gdk_pixbuf_read_pixels(rgba);
    image = RgbaImage{{}, width, height};
    image->rgba.reserve(static_cast<std::size_t>(width) * height * 4);
    // Rows are copied one by one because the stride may exceed the width times four; a width of 3
    // takes 12 bytes from each row and skips any padding.
    for (int y = 0; y < height; ++y)
      image->rgba.insert(image->rgba.end(), pixels + y * stride, pixels + y * stride + width * 4);
    g_object_unref(rgba);
  }
  if (!read) gdk_pixbuf_loader_close(loader, nullptr);
  // The decoded pixbuf belongs to the loader, which is why it is released only after the pixels
  // are copied.
  g_object_unref(loader);
  return image;
}

// The standard entries act on the single window and the page shown in it.
void GtkPlatform::perform(StandardAction action) {
  // Handled first because quitting must work without a window, while the other actions need one.
  if (action == StandardAction::quit) return quit();
  if (!main_view_ || main_view_->window() == nullptr) return;
  GtkWindow* window = GTK_WINDOW(main_view_->window());
  WebKitWebView* view = main_view_->view();
  switch (action) {
    case StandardAction::undo: return webkit_web_view_execute_editing_command(view, WEBKIT_EDITING_COMMAND_UNDO);
    case StandardAction::redo: return webkit_web_view_execute_editing_command(view, WEBKIT_EDITING_COMMAND_REDO);
    case StandardAction::cut: return webkit_web_view_execute_editing_command(view, WEBKIT_EDITING_COMMAND_CUT);
    case StandardAction::copy: return webkit_web_view_execute_editing_command(view, WEBKIT_EDITING_COMMAND_COPY);
    case StandardAction::paste: return webkit_web_view_execute_editing_command(view, WEBKIT_EDITING_COMMAND_PASTE);
    case StandardAction::select_all:
      return webkit_web_view_execute_editing_command(view, WEBKIT_EDITING_COMMAND_SELECT_ALL);
    case StandardAction::minimize: return gtk_window_iconify(window);
    case StandardAction::maximize: return toggle_maximize(main_view_->label());
    // Toggles by reading the GdkWindow flags, as GTK 3 offers no query on the window itself. A
    // window not yet realized counts as not fullscreen.
    case StandardAction::fullscreen: {
      GdkWindow* shown = gtk_widget_get_window(GTK_WIDGET(window));
      const bool full = shown != nullptr && (gdk_window_get_state(shown) & GDK_WINDOW_STATE_FULLSCREEN);
      return full ? gtk_window_unfullscreen(window) : gtk_window_fullscreen(window);
    }
    // Acts like the user's own close request; if the window is destroyed, its "destroy" handler
    // calls quit().
    case StandardAction::close_window: return gtk_window_close(window);
    // Already dealt with above; listed so that the switch names each action.
    case StandardAction::quit: return;
  }
}

bool GtkPlatform::show_menu_bar(const std::string& window_label, const std::vector<MenuEntry>& entries,
                                std::function<void(std::string id)> activated) {
  if (window_with_label(window_label) == nullptr) return false;
  GtkWidget* bar = gtk_menu_bar_new();
  // The items' handlers capture this object, so it must outlive the menu.
  fill_menu(GTK_MENU_SHELL(bar), entries, std::make_shared<MenuHandlers>(MenuHandlers{std::move(activated), [this](StandardAction action) { perform(action); }}));
  main_view_->set_menu_bar(bar);
  return true;
}

// True means the menu was opened; the choice comes later through the callback, and closing the
// menu without one calls nothing.
bool GtkPlatform::popup_menu(const std::string& window_label, const std::vector<MenuEntry>& entries,
                             std::function<void(std::string id)> activated) {
  if (window_with_label(window_label) == nullptr) return false;
  GtkWidget* menu = gtk_menu_new();
  fill_menu(GTK_MENU_SHELL(menu), entries, std::make_shared<MenuHandlers>(MenuHandlers{std::move(activated), [this](StandardAction action) { perform(action); }}));
  gtk_menu_attach_to_widget(GTK_MENU(menu), GTK_WIDGET(main_view_->view()), nullptr);
  // Dropped once closed; later, so that the chosen entry's activation runs first.
  g_signal_connect(menu, "deactivate", G_CALLBACK(+[](GtkMenuShell* shell, gpointer) {
                     g_idle_add([](gpointer widget) -> gboolean {
                       // Destroying the menu destroys its items, which frees their ActivatedEntry
                       // data and with it the shared handlers.
                       gtk_widget_destroy(GTK_WIDGET(widget));
                       return G_SOURCE_REMOVE;
                     }, shell);
                   }),
                   nullptr);
  // New GTK 3 widgets start hidden, so the items must be shown before the menu pops up.
  gtk_widget_show_all(menu);
  gtk_menu_popup_at_pointer(GTK_MENU(menu), nullptr);
  return true;
}

std::string GtkPlatform::open_external(const std::string& url) {
  GError* error = nullptr;
  if (g_app_info_launch_default_for_uri(url.c_str(), nullptr, &error)) return {};
  // The message is copied before the error is cleared, with a general text in case GLib set none.
  std::string text = error ? error->message : "no application handles the address";
  g_clear_error(&error);
  return text;
}

}  // namespace quorl::shell::gtk
