// The window `main` and its web view: the injected bridge, calls of the page by script message
// with reply, native-to-page channels, and the navigation rule that keeps the view on the
// host's own origin.
#pragma once

#include <webkit2/webkit2.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "core/app_context.h"
#include "core/dispatcher.h"
#include "core/indexed_channel.h"
#include "platform/gtk/scheme_server.h"

namespace quorl::shell::gtk {

struct WebViewOptions {
  bool controlled_by_automation = false;
  bool developer_tools = false;
  // Gets the URI list of each drop of files on the view, before the page sees the drop.
  std::function<void(const std::string& uri_list)> files_dropped;
};

// What channels need to know about the page from any thread.
struct PageState {
  WebKitWebView* view = nullptr;
  std::atomic<std::uint64_t> generation{0};
  std::atomic<bool> alive{true};
};

class MainWebView {
 public:
  MainWebView(const WindowSettings& settings, WebKitWebContext* context, Dispatcher& dispatcher,
              SchemeServer& scheme, WebViewOptions options);
  ~MainWebView();
  MainWebView(const MainWebView&) = delete;
  MainWebView& operator=(const MainWebView&) = delete;

  WebKitWebView* view() const { return page_->view; }
  GtkWidget* window() const { return window_; }
  const std::string& label() const { return label_; }
  // Puts a menu bar above the page, replacing the previous one.
  void set_menu_bar(GtkWidget* menu_bar);
  Sender identify(WebKitWebView* sender) const;

 private:
  static gboolean on_message(WebKitUserContentManager*, JSCValue* value,
                             WebKitScriptMessageReply* reply, gpointer self);
  static gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision,
                                   WebKitPolicyDecisionType type, gpointer self);
  static void on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer self);
  static void on_drag_data(GtkWidget*, GdkDragContext* drag, gint, gint, GtkSelectionData* data,
                           guint, guint, gpointer self);
  static gboolean on_drag_drop(GtkWidget*, GdkDragContext* drag, gint, gint, guint, gpointer self);
  std::shared_ptr<PageChannel> open_channel(std::uint64_t id);

  std::string label_;
  Dispatcher& dispatcher_;
  SchemeServer& scheme_;
  GtkWidget* window_ = nullptr;
  GtkWidget* layout_ = nullptr;
  GtkWidget* menu_bar_ = nullptr;
  std::shared_ptr<PageState> page_ = std::make_shared<PageState>();
  // Channels of the current page, by the page's id; a new page starts a new set.
  std::map<std::uint64_t, std::weak_ptr<IndexedChannel>> channels_;
  // A drag's URI list arrives while the pointer moves over the view, or only once it is dropped:
  // the drop is passed on when both its list and the drop itself have come. The drags are held
  // by weak pointers, so that a finished drag is never taken for a new one at the same address.
  std::function<void(const std::string&)> files_dropped_;
  GdkDragContext* listed_drag_ = nullptr;
  std::string listed_uris_;
  GdkDragContext* dropped_drag_ = nullptr;
};

}  // namespace quorl::shell::gtk
