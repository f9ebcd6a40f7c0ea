/*
 * Builds the window around one WebKit view and links its page to native code. A call from the page
 * enters at on_message, goes through the dispatcher and returns as a JSON envelope; native
 * messages go the other way through a PageSink, which runs script in the page. Both reach WebKit
 * by run_on_main_thread. The sinks share PageState with the view, and its generation and alive
 * flag stop messages meant for a page that is gone. The two drag handlers pair a drop with its URI
 * list, whichever comes first.
 */
#include "platform/gtk/main_web_view.h"

#include <utility>

#include "platform/gtk/bridge_script.h"
#include "platform/gtk/gobject_ptr.h"
#include "platform/gtk/main_thread.h"
#include "platform/gtk/web_settings.h"

namespace quorl::shell::gtk {
namespace {

constexpr const char* kMessageHandler = "quorl";

bool starts_with(std::string_view text, std::string_view prefix) { return text.rfind(prefix, 0) == 0; }

// The added slash ends the host name: an address that merely begins with the same letters as the
// origin does not match. Null is tested first because a string_view cannot be made from it.
bool on_own_origin(const char* uri) {
  return uri != nullptr && starts_with(uri, std::string(kOrigin) + "/");
}

// Delivers channel messages of one page by running the bridge's delivery in it.
class PageSink final : public ChannelSink {
 public:
  PageSink(std::shared_ptr<PageState> page, std::uint64_t generation)
      : page_(std::move(page)), generation_(generation) {}

  // Returning true means the script was queued, not that the page has run it. False tells the
  // caller that this page is gone for good, since a generation never comes back.
  bool deliver(std::uint64_t channel_id, std::uint64_t index, bool end,
               const std::string& json_message) override {
    if (!current()) return false;
    // The message travels as a string literal and is parsed in the page: text from outside
    // never becomes script.
    const std::string literal = nlohmann::json(json_message).dump(-1, ' ', false,
                                                                  nlohmann::json::error_handler_t::replace);
    // Channel 7, index 0 and the message {"a":1} give __deliver(7,0,false,"{\"a\":1}").
    std::string script = "window.__QUORL_IPC__.__deliver(" + std::to_string(channel_id) + "," +
                         std::to_string(index) + "," + (end ? "true" : "false") + "," + literal + ")";
    // The page can be replaced or destroyed while the task waits, so the task repeats the test
    // made above. `view` is a plain pointer and may be used only while `alive` holds. The task
    // keeps its own share of the state, so it can still look after the sink or the window has
    // ended.
    run_on_main_thread([page = page_, generation = generation_, script = std::move(script)] {
      if (!page->alive || page->generation != generation) return;
      webkit_web_view_evaluate_javascript(page->view, script.c_str(), -1, nullptr, nullptr,
                                          nullptr, nullptr, nullptr);
    });
    return true;
  }

 private:
  bool current() const { return page_->alive && page_->generation == generation_; }
  std::shared_ptr<PageState> page_;
  std::uint64_t generation_;
};

// The page's pending script message, answered once from any thread.
struct PendingReply {
  WebKitScriptMessageReply* reply;
  JSCContext* context;
  // Takes a reference on both objects, because the signal handler returns before the answer
  // exists. The context is needed later to create the JavaScript string that carries the envelope.
  PendingReply(WebKitScriptMessageReply* r, JSCContext* c)
      : reply(webkit_script_message_reply_ref(r)), context(JSC_CONTEXT(g_object_ref(c))) {}
  ~PendingReply() {
    webkit_script_message_reply_unref(reply);
    g_object_unref(context);
  }
  PendingReply(const PendingReply&) = delete;
  PendingReply& operator=(const PendingReply&) = delete;

  void answer(const std::string& envelope) {
    auto value = adopt(jsc_value_new_string(context, envelope.c_str()));
    webkit_script_message_reply_return_value(reply, value.get());
  }
};

// Wraps an answer under exactly one key, so the page can tell the outcomes apart: the JSON value 5
// becomes {"ok":5}. Bytes do not travel in the envelope: the scheme server keeps them, and the
// page gets a ticket with which it fetches them by a request of its own.
std::string envelope_for(Answer answer, SchemeServer& scheme) {
  nlohmann::ordered_json envelope;
  switch (answer.kind) {
    case Answer::Kind::json: envelope["ok"] = std::move(answer.json); break;
    case Answer::Kind::rejection: envelope["err"] = std::move(answer.rejection); break;
    case Answer::Kind::bytes: envelope["bytes"] = scheme.keep_for_page(std::move(answer.bytes)); break;
  }
  // Invalid UTF-8 is replaced instead of throwing, so that the page still gets a reply.
  return envelope.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Points `slot` at the drag, or at nothing, until the drag is gone.
void track_drag(GdkDragContext*& slot, GdkDragContext* drag) {
  // GLib stores the address of the slot itself and writes null there when the drag is finalized.
  // The old registration therefore has to go before the slot changes, and a slot must not move or
  // end while it is registered.
  if (slot != nullptr) g_object_remove_weak_pointer(G_OBJECT(slot), reinterpret_cast<gpointer*>(&slot));
  slot = drag;
  if (slot != nullptr) g_object_add_weak_pointer(G_OBJECT(slot), reinterpret_cast<gpointer*>(&slot));
}

}  // namespace

MainWebView::MainWebView(const WindowSettings& settings, WebKitWebContext* context,
                         Dispatcher& dispatcher, SchemeServer& scheme, WebViewOptions options)
    : label_(settings.label), dispatcher_(dispatcher), scheme_(scheme),
      files_dropped_(std::move(options.files_dropped)) {
  // The script and the message handler are set up before the view loads anything, so the first
  // page already finds the bridge at document start.
  auto content = adopt(webkit_user_content_manager_new());
  auto script = webkit_user_script_new(kBridgeScript, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                       WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  webkit_user_content_manager_add_script(content.get(), script);
  webkit_user_script_unref(script);
  webkit_user_content_manager_register_script_message_handler_with_reply(content.get(), kMessageHandler, nullptr);
  // The detail after the colons has to equal kMessageHandler, or messages of the page reach no
  // handler.
  g_signal_connect(content.get(), "script-message-with-reply-received::quorl", G_CALLBACK(on_message), this);

  auto web_settings = adopt(make_web_settings(settings, options.developer_tools));
  auto* view = WEBKIT_WEB_VIEW(g_object_new(
      WEBKIT_TYPE_WEB_VIEW, "web-context", context, "user-content-manager", content.get(),
      "settings", web_settings.get(), "is-controlled-by-automation",
      options.controlled_by_automation ? TRUE : FALSE, nullptr));
  // A plain pointer: the view belongs to the box it is packed into below and goes with the window.
  // The "destroy" handler clears `alive` to mark that moment.
  page_->view = view;
  g_signal_connect(view, "decide-policy", G_CALLBACK(on_decide_policy), this);
  g_signal_connect(view, "load-changed", G_CALLBACK(on_load_changed), this);
  // Connected before the view's own handlers, which still run: the page gets the drag as before.
  g_signal_connect(view, "drag-data-received", G_CALLBACK(on_drag_data), this);
  g_signal_connect(view, "drag-drop", G_CALLBACK(on_drag_drop), this);
  // Deliveries still queued when the view goes away are dropped, not run against it.
  g_signal_connect(view, "destroy", G_CALLBACK(+[](GtkWidget*, gpointer state) {
                     static_cast<PageState*>(state)->alive = false;
                   }),
                   page_.get());

  window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  // Cleared by GTK when the user closes the window first.
  g_object_add_weak_pointer(G_OBJECT(window_), reinterpret_cast<gpointer*>(&window_));
  // A WebDriver session closes the browsing context through the view.
  g_signal_connect_swapped(view, "close", G_CALLBACK(gtk_widget_destroy), window_);
  gtk_window_set_title(GTK_WINDOW(window_), settings.title.c_str());
  gtk_window_set_default_size(GTK_WINDOW(window_), settings.inner_width, settings.inner_height);
  gtk_window_set_resizable(GTK_WINDOW(window_), settings.resizable);
  gtk_window_set_decorated(GTK_WINDOW(window_), settings.decorations);
  gtk_window_set_keep_above(GTK_WINDOW(window_), settings.always_on_top);
  if (settings.maximized) gtk_window_maximize(GTK_WINDOW(window_));
  if (settings.fullscreen) gtk_window_fullscreen(GTK_WINDOW(window_));
  // The minimum applies to the content, so the window cannot be dragged smaller than it.
  gtk_widget_set_size_request(GTK_WIDGET(view), settings.min_inner_width, settings.min_inner_height);
  layout_ = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
  gtk_box_pack_end(GTK_BOX(layout_), GTK_WIDGET(view), TRUE, TRUE, 0);
  gtk_container_add(GTK_CONTAINER(window_), layout_);
  // Loading comes after the signals are connected, so the first navigation already passes
  // on_decide_policy and on_load_changed.
  webkit_web_view_load_uri(view, kPageUrl);
  // GTK widgets start hidden, so the box and the view have to be shown along with the window.
  if (settings.visible) gtk_widget_show_all(window_);
  if (settings.focused) gtk_widget_grab_focus(GTK_WIDGET(view));
}

// The window goes with its owner: on exit and before a restart the web view and its processes end
// here, not at some later point in the next process image.
MainWebView::~MainWebView() {
  // Both registrations are removed because a drag that outlives this object would otherwise write
  // null into freed memory.
  track_drag(listed_drag_, nullptr);
  track_drag(dropped_drag_, nullptr);
  page_->alive = false;
  // Null when the user has already closed the window. Otherwise the view's "destroy" handler runs
  // in this call, while page_ still exists.
  if (window_ != nullptr) gtk_widget_destroy(window_);
}

// Needs a window that is still open, because layout_ belongs to it and is not cleared when it
// goes. Destroying the old bar also takes it out of the box. The new one is packed from the start
// and the view from the end, which puts the bar on top.
void MainWebView::set_menu_bar(GtkWidget* menu_bar) {
  if (menu_bar_ != nullptr) gtk_widget_destroy(menu_bar_);
  menu_bar_ = menu_bar;
  gtk_box_pack_start(GTK_BOX(layout_), menu_bar_, FALSE, FALSE, 0);
  gtk_widget_show_all(menu_bar_);
}

// Runs for each piece of drag data the view receives, possibly several times in one drag, and a
// later list replaces the earlier one. Formats other than text/uri-list are ignored here.
void MainWebView::on_drag_data(GtkWidget*, GdkDragContext* drag, gint, gint, GtkSelectionData* data,
                               guint, guint, gpointer self) {
  auto* host = static_cast<MainWebView*>(self);
  if (data == nullptr) return;
  gchar* target = gdk_atom_name(gtk_selection_data_get_target(data));
  const bool uri_list = target != nullptr && std::string_view(target) == "text/uri-list";
  g_free(target);
  if (!uri_list) return;
  const guchar* bytes = gtk_selection_data_get_data(data);
  const gint length = gtk_selection_data_get_length(data);
  track_drag(host->listed_drag_, drag);
  host->listed_uris_.assign(bytes != nullptr && length > 0 ? reinterpret_cast<const char*>(bytes) : "",
                            bytes != nullptr && length > 0 ? static_cast<std::size_t>(length) : 0);
  // The drop came first and was waiting for this list. Both slots are emptied before the callback,
  // so one drop is reported once.
  if (host->dropped_drag_ == drag) {
    track_drag(host->dropped_drag_, nullptr);
    track_drag(host->listed_drag_, nullptr);
    if (host->files_dropped_) host->files_dropped_(std::exchange(host->listed_uris_, {}));
  }
}

gboolean MainWebView::on_drag_drop(GtkWidget*, GdkDragContext* drag, gint, gint, guint, gpointer self) {
  auto* host = static_cast<MainWebView*>(self);
  // The list came during the drag, so the drop can be reported now. Otherwise the drag is
  // remembered and on_drag_data reports it when the list arrives.
  if (host->listed_drag_ == drag) {
    track_drag(host->listed_drag_, nullptr);
    if (host->files_dropped_) host->files_dropped_(std::exchange(host->listed_uris_, {}));
  } else {
    track_drag(host->dropped_drag_, drag);
  }
  return FALSE;  // the view handles the drop itself
}

// Gives the label to our own live view only; another view, or null, gets a default Sender. The
// origin is read from the address at the time of the call, so the result must not be kept across a
// navigation.
Sender MainWebView::identify(WebKitWebView* sender) const {
  if (sender == nullptr || sender != page_->view || !page_->alive) return {};
  return Sender{label_, on_own_origin(webkit_web_view_get_uri(sender))};
}

// Opening an id twice on one page gives the same object while somebody still holds it. The map
// holds weak pointers, so it does not keep a channel alive, and a released id gets a new channel.
// The map has no lock: calls must stay on the thread that runs on_load_changed.
std::shared_ptr<PageChannel> MainWebView::open_channel(std::uint64_t id) {
  if (auto existing = channels_[id].lock()) return existing;
  auto channel = std::make_shared<IndexedChannel>(
      id, std::make_shared<PageSink>(page_, page_->generation.load()));
  channels_[id] = channel;
  return channel;
}

gboolean MainWebView::on_message(WebKitUserContentManager*, JSCValue* value,
                                 WebKitScriptMessageReply* reply, gpointer self) {
  auto* host = static_cast<MainWebView*>(self);
  auto pending = std::make_shared<PendingReply>(reply, jsc_value_get_context(value));

  nlohmann::json message;
  if (jsc_value_is_string(value)) {
    char* text = jsc_value_to_string(value);
    // Parsing without exceptions yields a discarded value for bad text. That is not an object, so
    // it ends in the same error as a message that was no string.
    message = nlohmann::json::parse(text, nullptr, false);
    g_free(text);
  }
  if (!message.is_object() || !message.contains("cmd") || !message["cmd"].is_string()) {
    pending->answer(R"({"err":"the call could not be read"})");
    return TRUE;
  }

  Invocation call;
  call.command = message["cmd"].get<std::string>();
  const Sender sender = host->identify(host->page_->view);
  call.window_label = sender.window_label;
  call.from_embedded_assets = sender.shows_embedded_page;
  // Missing or null arguments become an empty object, so a command without parameters still gets
  // an object as its body.
  call.body = message.contains("args") && !message["args"].is_null() ? message["args"]
                                                                       : nlohmann::json::object();
  if (message.contains("headers") && message["headers"].is_object())
    for (auto& [name, header_value] : message["headers"].items())
      if (header_value.is_string()) call.headers[name] = header_value.get<std::string>();
  call.open_channel = [host](std::uint64_t id) { return host->open_channel(id); };

  SchemeServer& scheme = host->scheme_;
  // The answer may come on another thread, so the reply is made in a main-thread task. `pending`
  // is moved out on the first call, which makes the callback good for one answer. `scheme` is held
  // by reference and has to outlive the queued task.
  host->dispatcher_.invoke(std::move(call), [pending, &scheme](Answer answer) mutable {
    run_on_main_thread([pending = std::move(pending), &scheme, answer = std::move(answer)]() mutable {
      pending->answer(envelope_for(std::move(answer), scheme));
    });
  });
  return TRUE;
}

// FALSE leaves the decision to WebKit's default; TRUE says it was made here. A request without an
// address counts as an empty target, matches none of the prefixes and is ignored.
gboolean MainWebView::on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision,
                                       WebKitPolicyDecisionType type, gpointer) {
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
  // One window only: nothing opens a second one.
  if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
    webkit_policy_decision_ignore(decision);
    return TRUE;
  }
  auto* action = webkit_navigation_policy_decision_get_navigation_action(
      WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  const std::string_view target = uri ? uri : "";
  const bool allowed = on_own_origin(uri) || starts_with(target, "about:") ||
                       starts_with(target, "data:") ||
                       starts_with(target, std::string("blob:") + kOrigin + "/");
  if (allowed) return FALSE;
  webkit_policy_decision_ignore(decision);
  return TRUE;
}

void MainWebView::on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer self) {
  // Until the commit the old page is still shown and its channels must go on working; a load that
  // fails before it leaves them untouched.
  if (event != WEBKIT_LOAD_COMMITTED) return;
  auto* host = static_cast<MainWebView*>(self);
  // Channels of the page that was replaced answer false from now on.
  host->page_->generation++;
  host->channels_.clear();
}

}  // namespace quorl::shell::gtk
