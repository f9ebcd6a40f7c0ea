/*
 * Sends each request to the auth, REST or realtime service by its path, and answers 404 when no
 * route matches. Normal traffic enters through handle, which answers CORS preflights itself and
 * adds CORS headers to whatever route returns. A REST call can also be refused from its head by
 * answer_before_body, which does its own pacing and CORS because that reply does not pass through
 * handle.
 */
#include "gateway.h"

#include <chrono>

#include "rest/errors.h"

namespace quorl::cloud {
namespace {

namespace bh = http::beast_http;

// Credentials, profile data and mailed links are small; nothing sent to auth needs more.
constexpr std::uint64_t kAuthBodyLimit = 1024 * 1024;

// Wall-clock time rather than a steady clock, because token expiry is given in Unix seconds.
std::int64_t now_seconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// Every problem but a missing key reads as "Invalid API key", so callers pass only the two key
// problems.
http::Response api_key_refusal(CallerProblem problem) {
  const char* message = problem == CallerProblem::missing_apikey ? "No API key found in request" : "Invalid API key";
  nlohmann::json body = {{"message", message}, {"hint", "Double check the publishable key of this backend."}};
  return http::make_response(401, body.dump());
}

// Empty both when the prefix is absent and when nothing follows it, so callers test the prefix
// first. The result points into `path` and lives no longer than it.
std::string_view strip_prefix(std::string_view path, std::string_view prefix) {
  return path.rfind(prefix, 0) == 0 ? path.substr(prefix.size()) : std::string_view{};
}

}  // namespace

// Members are built in the order the header declares them, so settings_, keys_, pool_ and cors_
// are ready before the services that receive them. `settings` is held by reference and must
// outlive the gateway.
Gateway::Gateway(const Settings& settings, Keys keys, std::string public_url)
    : settings_(settings),
      keys_(std::move(keys)),
      pool_(settings.database, settings.pool_size, settings.anonymous_pool_limit(), settings.user_pool_limit()),
      cors_(settings.allowed_origins),
      auth_(settings_, keys_, pool_, cors_, public_url),
      rest_(settings_, pool_),
      realtime_(settings_, keys_, pool_) {}

http::Reply Gateway::handle(const http::Request& request, const http::Client& client) {
  // Browsers send a preflight without the apikey header, so it has to be answered before route
  // asks for a key.
  if (request.method() == bh::verb::options) return cors_.preflight(request);
  const http::Request* decorated = &request;
  // The request outlives the reply: the server keeps it until the answer is written.
  return route(request, client).then([this, decorated](http::Response& response) { cors_.decorate(*decorated, response); });
}

std::optional<http::Reply> Gateway::answer_before_body(const http::Request& head, const http::Client&) {
  const std::string_view path = http::request_path(head);
  if (path.rfind("/rest/v1/", 0) != 0) return std::nullopt;
  const auto caller = resolve_caller(http::header(head, "apikey"), http::header(head, "Authorization"), keys_, now_seconds());
  // A key or token that does not check out is answered the usual way.
  if (caller.problem != CallerProblem::none) return std::nullopt;
  // No refusal here only means the head gave no reason for one; handle still resolves the caller
  // again and runs every check.
  auto refusal = rest_.answer_before_body(head, strip_prefix(path, "/rest/v1/"), caller.caller);
  if (!refusal) return std::nullopt;
  const http::Request* decorated = &head;
  // Paced like the replies from route, or an early refusal would let an anonymous caller retry
  // without the pause.
  return paced(std::move(*refusal), caller.caller).then([this, decorated](http::Response& response) {
    cors_.decorate(*decorated, response);
  });
}

http::Reply Gateway::paced(http::Reply reply, const db::Caller& caller) const {
  // A pause of 0 turns pacing off; otherwise only a 401 to the anon role is delayed.
  if (caller.role != "anon" || settings_.anon_refusal_pause_ms == 0) return reply;
  // A client that keeps trying what it may not do gains nothing by hurrying, and however many of
  // them there are, they cannot crowd out signed-in users.
  return http::pause_on_status(std::move(reply), 401, std::chrono::milliseconds(settings_.anon_refusal_pause_ms));
}

http::ServerLimits Gateway::server_limits(const Settings& settings) {
  http::ServerLimits limits;
  limits.max_connections = static_cast<std::size_t>(settings.max_connections);
  limits.idle_timeout = std::chrono::seconds(settings.idle_timeout_seconds);
  // Widened before multiplying: 4096 MB comes to 4294967296 bytes, which 32 bits cannot hold.
  const std::uint64_t rest_limit = static_cast<std::uint64_t>(settings.rest_body_limit_mb) * 1024 * 1024;
  limits.body_limit = [rest_limit](std::string_view target) -> std::uint64_t {
    if (target.rfind("/rest/v1/", 0) == 0) return rest_limit;
    if (target.rfind("/realtime/v1/", 0) == 0) return realtime::kMessageLimit;
    return kAuthBodyLimit;
  };
  return limits;
}

http::Reply Gateway::route(const http::Request& request, const http::Client& client) {
  const std::string_view path = http::request_path(request);
  const std::string apikey = http::header(request, "apikey");

  if (path.rfind("/auth/v1/", 0) == 0) {
    const auto endpoint = strip_prefix(path, "/auth/v1/");
    // Mailed links are opened by a browser that has no key to send.
    if (endpoint != "verify") {
      // The token is passed as empty, so only the key is judged here; the auth service still gets
      // the whole request with its headers.
      const auto caller = resolve_caller(apikey, "", keys_, now_seconds());
      if (caller.problem == CallerProblem::missing_apikey || caller.problem == CallerProblem::bad_apikey) {
        return api_key_refusal(caller.problem);
      }
    }
    return auth_.handle(request, endpoint, client).then([](http::Response& response) {
      response.set("X-Supabase-Api-Version", "2024-01-01");
    });
  }

  if (path.rfind("/rest/v1/", 0) == 0) {
    const auto caller = resolve_caller(apikey, http::header(request, "Authorization"), keys_, now_seconds());
    // Key problems get the gateway's own refusal, token problems a REST-style error whose code
    // tells an expired token (PGRST303) from one that failed verification (PGRST301).
    switch (caller.problem) {
      case CallerProblem::none: return paced(rest_.handle(request, strip_prefix(path, "/rest/v1/"), caller.caller), caller.caller);
      case CallerProblem::missing_apikey:
      case CallerProblem::bad_apikey:
        return api_key_refusal(caller.problem);
      case CallerProblem::expired_token:
        return rest::error_response(rest::RequestError{401, "PGRST303", "JWT expired", "", ""});
      case CallerProblem::bad_token:
        return rest::error_response(rest::RequestError{401, "PGRST301", "JWT could not be decoded or verified", "", ""});
    }
  }
  // Needs this exact path and POST; a GET on it falls through to the 404.
  if (path == "/realtime/v1/api/broadcast" && request.method() == bh::verb::post) {
    return realtime_.http_broadcast(request);
  }
  return http::make_response(404, R"({"message":"no route matched"})");
}

}  // namespace quorl::cloud
