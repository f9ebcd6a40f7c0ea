/*
 * Answers the page's requests on the custom scheme. on_request sends a path either to the asset
 * table or to serve_call, which checks the sender and then hands out kept bytes or reads the body
 * and invokes a command. The body is read asynchronously, and the answer returns to the main
 * thread before respond_answer finishes the request. The ticket table is shared with
 * keep_for_page, which stores large answers for a later request. WebKit and pending calls hold
 * plain pointers to the server, so it must outlive both.
 */
#include "platform/gtk/scheme_server.h"

#include <algorithm>
#include <iostream>
#include <memory>
#include <random>

#include "core/services/fs_service.h"
#include "core/texts.h"
#include "lib/text_rules.h"
#include "platform/gtk/gobject_ptr.h"
#include "platform/gtk/main_thread.h"

namespace quorl::shell::gtk {
namespace {

constexpr std::string_view kCallPrefix = "/__ipc__/";
constexpr std::string_view kTakePrefix = "__take__/";
constexpr const char* kMarkerHeader = "x-quorl-ipc";
constexpr const char* kAnswerHeader = "x-quorl-answer";
// Larger request bodies are refused before they are held in memory.
constexpr std::size_t kMaxRequestBody = std::size_t{1} << 30;
constexpr gsize kReadChunk = std::size_t{1} << 20;

// Hands the vector to GLib without copying its contents. The pointer is taken after the move to
// the heap, where the vector stays until GLib drops the last reference and the free function
// deletes it.
GBytes* bytes_owning(Bytes bytes) {
  auto owned = std::make_unique<Bytes>(std::move(bytes));
  auto* data = owned->data();
  const auto size = owned->size();
  return g_bytes_new_with_free_func(data, size, [](gpointer p) { delete static_cast<Bytes*>(p); },
                                    owned.release());
}

void respond(WebKitURISchemeRequest* request, int status, const std::string& content_type,
             std::map<std::string, std::string> extra_headers, Bytes body) {
  // Read before the body is moved away in the next statement.
  const auto length = static_cast<gint64>(body.size());
  GBytes* bytes = bytes_owning(std::move(body));
  auto stream = adopt(g_memory_input_stream_new_from_bytes(bytes));
  // The stream holds its own reference, so the bytes live as long as it does.
  g_bytes_unref(bytes);
  auto response = adopt(webkit_uri_scheme_response_new(stream.get(), length));
  webkit_uri_scheme_response_set_status(response.get(), status, nullptr);
  webkit_uri_scheme_response_set_content_type(response.get(), content_type.c_str());
  // fetch() only sees headers set here, Content-Type included.
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_replace(headers, "Content-Type", content_type.c_str());
  for (const auto& [name, value] : extra_headers)
    soup_message_headers_replace(headers, name.c_str(), value.c_str());
  // The response takes ownership of the headers, so they are not freed here.
  webkit_uri_scheme_response_set_http_headers(response.get(), headers);
  webkit_uri_scheme_request_finish_with_response(request, response.get());
}

// Every outcome is sent with status 200, rejections included. The page tells them apart by the
// answer header, whose value is "bytes", "json" or "rejection". no-store keeps caches from
// repeating an old answer to a later call.
void respond_answer(WebKitURISchemeRequest* request, Answer answer) {
  const std::map<std::string, std::string> no_store = {{"Cache-Control", "no-store"}};
  auto with_kind = [&](const char* kind) {
    auto headers = no_store;
    headers[kAnswerHeader] = kind;
    return headers;
  };
  switch (answer.kind) {
    case Answer::Kind::bytes:
      return respond(request, 200, "application/octet-stream", with_kind("bytes"),
                     std::move(answer.bytes));
    case Answer::Kind::json: {
      const auto text = answer.json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
      return respond(request, 200, "application/json", with_kind("json"), Bytes(text.begin(), text.end()));
    }
    case Answer::Kind::rejection:
      return respond(request, 200, "text/plain; charset=utf-8", with_kind("rejection"),
                     Bytes(answer.rejection.begin(), answer.rejection.end()));
  }
}

// Header names ignore case, so "Origin" and "ORIGIN" both end up under "origin". When a name
// occurs twice, emplace keeps the first value.
std::map<std::string, std::string> lower_case_headers(SoupMessageHeaders* headers) {
  std::map<std::string, std::string> out;
  if (headers == nullptr) return out;
  soup_message_headers_foreach(
      headers,
      [](const char* name, const char* value, gpointer data) {
        std::string key = ascii_lower(name);
        static_cast<std::map<std::string, std::string>*>(data)->emplace(std::move(key), value);
      },
      &out);
  return out;
}

// Reads a request body without blocking the main loop, then hands it on.
struct BodyRead {
  // Holds a reference of its own, since WebKit's handler has returned long before the last read
  // finishes.
  GObjectPtr<WebKitURISchemeRequest> request;
  GObjectPtr<GInputStream> stream;
  Bytes body;
  std::size_t filled = 0;
  // Gets the body, or (empty, true) once it outgrew kMaxRequestBody: reading then stops and the
  // call goes on without it.
  std::function<void(WebKitURISchemeRequest*, std::optional<Bytes>, bool too_large)> done;

  // Reads straight into the growing body, so each byte is copied once.
  static void next(std::unique_ptr<BodyRead> reading) {
    // Keeps at least one chunk of room where the limit allows. An empty buffer grows to 1 MiB; if
    // the first read brings 64 KiB, less than a chunk is left and the buffer doubles to 2 MiB.
    // Doubling keeps the number of reallocations small for long bodies.
    if (reading->body.size() - reading->filled < kReadChunk) {
      if (reading->body.size() >= kMaxRequestBody)
        return reading->done(reading->request.get(), Bytes(), true);
      reading->body.resize(std::min(kMaxRequestBody, std::max(reading->body.size() * 2,
                                                              reading->filled + kReadChunk)));
    }
    // Taken before the call, because `reading.release()` is one of its arguments and the order in
    // which arguments are evaluated is not fixed. The buffer must not be resized until the read
    // has finished.
    GInputStream* stream = reading->stream.get();
    std::uint8_t* into = reading->body.data() + reading->filled;
    const gsize room = reading->body.size() - reading->filled;
    g_input_stream_read_async(
        stream, into, room, G_PRIORITY_DEFAULT, nullptr,
        [](GObject* source, GAsyncResult* result, gpointer data) {
          // Takes back the ownership released below, so the state is freed on each return path
          // unless it is passed to another read.
          std::unique_ptr<BodyRead> read(static_cast<BodyRead*>(data));
          GError* error = nullptr;
          const gssize size = g_input_stream_read_finish(G_INPUT_STREAM(source), result, &error);
          // A failed read gives no body at all, which `done` can tell from an empty one.
          if (size < 0) {
            g_clear_error(&error);
            return read->done(read->request.get(), std::nullopt, false);
          }
          if (size == 0) {
            // End of the stream: the unused room is cut off, so the body has just the bytes that
            // were read.
            read->body.resize(read->filled);
            return read->done(read->request.get(), std::move(read->body), false);
          }
          read->filled += static_cast<std::size_t>(size);
          next(std::move(read));
        },
        reading.release());
  }
};

// Makes 32 hexadecimal digits from four random 32-bit numbers. The leading zeros keep each part at
// eight digits, and the ninth character of `part` holds the terminator. The lock is there because
// the random device is shared by all callers.
std::string new_ticket() {
  static std::mutex mutex;
  static std::random_device device;
  std::lock_guard lock(mutex);
  std::string ticket;
  for (int i = 0; i < 4; ++i) {
    char part[9];
    std::snprintf(part, sizeof part, "%08x", device());
    ticket += part;
  }
  return ticket;
}

}  // namespace

SchemeServer::SchemeServer(const AssetTable& assets, Invoke invoke, IdentifySender identify)
    : assets_(assets), invoke_(std::move(invoke)), identify_(std::move(identify)) {}

void SchemeServer::register_on(WebKitWebContext* context) {
  webkit_web_context_register_uri_scheme(context, kScheme, &SchemeServer::on_request, this, nullptr);
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  // A secure origin: the page needs WebCrypto, workers and storage like an HTTPS page.
  webkit_security_manager_register_uri_scheme_as_secure(security, kScheme);
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, kScheme);
}

// The entry stays until serve_call hands it out. The lock covers only the table, as new_ticket has
// its own.
std::string SchemeServer::keep_for_page(Bytes bytes) {
  auto ticket = new_ticket();
  std::lock_guard lock(tickets_mutex_);
  tickets_[ticket] = std::move(bytes);
  return ticket;
}

void SchemeServer::on_request(WebKitURISchemeRequest* request, gpointer self) {
  auto* server = static_cast<SchemeServer*>(self);
  const std::string uri = webkit_uri_scheme_request_get_uri(request);
  const std::string path = webkit_uri_scheme_request_get_path(request);
  // WebKit brings requests for any host under the scheme here, so the origin is compared together
  // with the slash that ends it.
  if (uri.rfind(std::string(kOrigin) + "/", 0) != 0) {
    GError* error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "unknown host");
    webkit_uri_scheme_request_finish_error(request, error);
    g_error_free(error);
    return;
  }
  // "/__ipc__/open" passes on "open", while "/__ipc__/__take__/ab12" passes on "__take__/ab12".
  if (path.rfind(kCallPrefix, 0) == 0) return server->serve_call(request, path.substr(kCallPrefix.size()));
  server->serve_asset(request, path);
}

void SchemeServer::serve_asset(WebKitURISchemeRequest* request, const std::string& path) {
  auto served = assets_.serve(path);
  if (!served) {
    GError* error = g_error_new(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "asset not found: %s", path.c_str());
    webkit_uri_scheme_request_finish_error(request, error);
    g_error_free(error);
    return;
  }
  // The table may answer an unknown path with the page; that still goes out with status 200, and
  // the log line is the only trace.
  if (served->page_instead) std::clog << "quorl: asset " << path << " not found, page used\n";
  respond(request, 200, served->content_type, std::move(served->headers), std::move(served->body));
}

// All conditions must hold: POST, the marker header, an Origin and a Referer that are ours or
// absent, and a view showing the embedded page. A GET with the marker is refused, as is a POST
// with the Origin "null".
bool SchemeServer::call_is_guarded(WebKitURISchemeRequest* request, const Sender& sender) const {
  const char* method = webkit_uri_scheme_request_get_http_method(request);
  auto headers = lower_case_headers(webkit_uri_scheme_request_get_http_headers(request));
  // WebKit leaves Origin out of same-origin requests on a custom scheme; a cross-origin request
  // always carries it (at least "null"), so a missing one means our own page.
  auto origin = headers.find("origin");
  const bool own_origin = origin == headers.end() ? true : origin->second == kOrigin;
  auto referer = headers.find("referer");
  const bool own_referer =
      referer == headers.end() || referer->second.rfind(std::string(kOrigin) + "/", 0) == 0;
  return method != nullptr && std::string_view(method) == "POST" && headers.contains(kMarkerHeader) &&
         own_origin && own_referer && sender.shows_embedded_page;
}

void SchemeServer::serve_call(WebKitURISchemeRequest* request, const std::string& target) {
  const Sender sender = identify_(webkit_uri_scheme_request_get_web_view(request));
  // Matched before decoding, so a prefix written with percent escapes is treated as a command
  // name.
  const bool take = target.rfind(kTakePrefix, 0) == 0;
  const std::string command = take ? std::string() : percent_decode(target);
  // Comes before the ticket lookup and the body read, so a refused request uses up no ticket and
  // reaches no command.
  if (!call_is_guarded(request, sender))
    return respond_answer(request, Answer::reject(texts::not_allowed_by_acl(take ? target : command)));

  if (take) {
    std::lock_guard lock(tickets_mutex_);
    auto it = tickets_.find(target.substr(kTakePrefix.size()));
    if (it == tickets_.end()) return respond_answer(request, Answer::reject("the answer was already taken"));
    // Moved out before the erase, which destroys the entry. A ticket therefore works once, and a
    // second request for it is rejected.
    auto bytes = std::move(it->second);
    tickets_.erase(it);
    return respond_answer(request, Answer::raw(std::move(bytes)));
  }

  auto headers = lower_case_headers(webkit_uri_scheme_request_get_http_headers(request));
  GInputStream* body_stream = webkit_uri_scheme_request_get_http_body(request);
  auto read = std::make_unique<BodyRead>();
  read->request = retain(request);
  // A request without a body gets an empty stream, so it takes the same path and ends with an
  // empty body on the first read.
  read->stream = body_stream ? adopt(body_stream) : adopt(g_memory_input_stream_new());
  // Captures copies, because serve_call has returned by the time the body is complete. Only a
  // failed read is rejected here; a body over the limit still reaches the command, empty and with
  // raw_body_too_large set.
  read->done = [this, command, sender, headers](WebKitURISchemeRequest* finished,
                                                std::optional<Bytes> body, bool too_large) {
    if (!body) return respond_answer(finished, Answer::reject("the request body could not be read"));
    Invocation call;
    call.command = command;
    call.window_label = sender.window_label;
    call.from_embedded_assets = sender.shows_embedded_page;
    call.body = std::move(*body);
    call.raw_body_too_large = too_large;
    call.headers = headers;
    auto held = retain(finished);
    // The main-thread task is a std::function, which requires copyable captures, so the request
    // reference is moved into a shared_ptr. It keeps the request alive until the answer has been
    // sent.
    invoke_(std::move(call), [held = std::shared_ptr<WebKitURISchemeRequest>(
                                  held.release(), GObjectUnref())](Answer answer) mutable {
      run_on_main_thread([held = std::move(held), answer = std::move(answer)]() mutable {
        respond_answer(held.get(), std::move(answer));
      });
    });
  };
  BodyRead::next(std::move(read));
}

}  // namespace quorl::shell::gtk
