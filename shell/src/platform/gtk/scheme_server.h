// Serves the host's own scheme (quorl://localhost): the embedded front end, and the raw-body
// calls of the page (POST /__ipc__/<command>), guarded so that only the page's own scripts in
// the main window can make them.
#pragma once

#include <webkit2/webkit2.h>

#include <functional>
#include <map>
#include <mutex>
#include <string>

#include "core/asset_table.h"
#include "core/invocation.h"

namespace quorl::shell::gtk {

inline constexpr const char* kScheme = "quorl";
inline constexpr const char* kOrigin = "quorl://localhost";
inline constexpr const char* kPageUrl = "quorl://localhost/index.html";

// Who sent a request: the window label of the web view, and whether it shows our own page.
struct Sender {
  std::string window_label;
  bool shows_embedded_page = false;
};

class SchemeServer {
 public:
  using Invoke = std::function<void(Invocation, Completion)>;
  using IdentifySender = std::function<Sender(WebKitWebView*)>;

  SchemeServer(const AssetTable& assets, Invoke invoke, IdentifySender identify);

  void register_on(WebKitWebContext* context);
  // Keeps a byte answer of a JSON call for the page to fetch once; the ticket to fetch it by.
  std::string keep_for_page(Bytes bytes);

 private:
  static void on_request(WebKitURISchemeRequest* request, gpointer self);
  void serve_asset(WebKitURISchemeRequest* request, const std::string& path);
  void serve_call(WebKitURISchemeRequest* request, const std::string& target);
  bool call_is_guarded(WebKitURISchemeRequest* request, const Sender& sender) const;

  const AssetTable& assets_;
  Invoke invoke_;
  IdentifySender identify_;
  std::mutex tickets_mutex_;
  std::map<std::string, Bytes> tickets_;
};

}  // namespace quorl::shell::gtk
