#include "gateway.h"

#include <chrono>

#include "rest/errors.h"

namespace quorl::cloud {
namespace {

namespace bh = http::beast_http;

std::int64_t now_seconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

http::Response api_key_refusal(CallerProblem problem) {
  const char* message = problem == CallerProblem::missing_apikey ? "No API key found in request" : "Invalid API key";
  nlohmann::json body = {{"message", message}, {"hint", "Double check the publishable key of this backend."}};
  return http::make_response(401, body.dump());
}

std::string_view strip_prefix(std::string_view path, std::string_view prefix) {
  return path.rfind(prefix, 0) == 0 ? path.substr(prefix.size()) : std::string_view{};
}

}  // namespace

Gateway::Gateway(const Settings& settings, Keys keys, std::string public_url)
    : settings_(settings),
      keys_(std::move(keys)),
      pool_(settings.database, settings.pool_size),
      cors_(settings.allowed_origins),
      auth_(settings_, keys_, pool_, cors_, public_url),
      rest_(settings_, pool_),
      realtime_(keys_, pool_) {}

http::Response Gateway::handle(const http::Request& request) {
  http::Response response =
      request.method() == bh::verb::options ? cors_.preflight(request) : route(request);
  cors_.decorate(request, response);
  return response;
}

http::Response Gateway::route(const http::Request& request) {
  const std::string_view path = http::request_path(request);
  const std::string apikey = http::header(request, "apikey");

  if (path.rfind("/auth/v1/", 0) == 0) {
    const auto endpoint = strip_prefix(path, "/auth/v1/");
    // Mailed links are opened by a browser that has no key to send.
    if (endpoint != "verify") {
      const auto caller = resolve_caller(apikey, "", keys_, now_seconds());
      if (caller.problem == CallerProblem::missing_apikey || caller.problem == CallerProblem::bad_apikey) {
        return api_key_refusal(caller.problem);
      }
    }
    auto response = auth_.handle(request, endpoint);
    response.set("X-Supabase-Api-Version", "2024-01-01");
    return response;
  }

  if (path.rfind("/rest/v1/", 0) == 0) {
    const auto caller = resolve_caller(apikey, http::header(request, "Authorization"), keys_, now_seconds());
    switch (caller.problem) {
      case CallerProblem::none:
        return rest_.handle(request, strip_prefix(path, "/rest/v1/"), caller.caller);
      case CallerProblem::missing_apikey:
      case CallerProblem::bad_apikey:
        return api_key_refusal(caller.problem);
      case CallerProblem::expired_token:
        return rest::error_response(rest::RequestError{401, "PGRST303", "JWT expired", "", ""});
      case CallerProblem::bad_token:
        return rest::error_response(rest::RequestError{401, "PGRST301", "JWT could not be decoded or verified", "", ""});
    }
  }
  if (path == "/realtime/v1/api/broadcast" && request.method() == bh::verb::post) {
    return realtime_.http_broadcast(request);
  }
  return http::make_response(404, R"({"message":"no route matched"})");
}

}  // namespace quorl::cloud
