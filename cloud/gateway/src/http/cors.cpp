/*
 * Decides which browser origins may read the gateway's answers and writes the CORS headers that
 * say so. Ordinary answers go through decorate, which asks allows and adds the headers only on a
 * yes. Preflights go through decorate too, then take the presence of its allow-origin header as
 * the verdict. The configured origin list is the only state, and no method here changes it.
 */
#include "http/cors.h"

#include <algorithm>
#include <cctype>

namespace quorl::cloud::http {
namespace {

bool is_header_list(const std::string& text) {
  // True for empty text as well, so preflight tests for emptiness itself.
  return std::all_of(text.begin(), text.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == ',' || c == ' ';
  });
}

// http://127.0.0.1, http://localhost or http://[::1], with an optional port and nothing after.
bool is_loopback_origin(const std::string& origin) {
  for (const std::string host : {"http://127.0.0.1", "http://localhost", "http://[::1]"}) {
    if (origin.rfind(host, 0) != 0) continue;
    const std::string rest = origin.substr(host.size());
    if (rest.empty()) return true;
    return rest.size() >= 2 && rest.size() <= 6 && rest[0] == ':' &&
           std::all_of(rest.begin() + 1, rest.end(), [](char c) { return c >= '0' && c <= '9'; });
  }
  return false;
}

}  // namespace

bool CorsPolicy::allows(const std::string& origin) const {
  if (is_loopback_origin(origin)) return true;
  return std::find(allowed_.begin(), allowed_.end(), origin) != allowed_.end();
}

void CorsPolicy::decorate(const Request& request, Response& response) const {
  const std::string origin = header(request, "Origin");
  // Set before the origin is checked, because an answer without CORS headers also depends on
  // Origin and a cache must not reuse it for another one.
  response.set(beast_http::field::vary, "Origin");
  if (origin.empty() || !allows(origin)) return;
  response.set(beast_http::field::access_control_allow_origin, origin);
  response.set(beast_http::field::access_control_expose_headers,
               "Content-Range, Content-Location, Location, Preference-Applied, X-Supabase-Api-Version, Range-Unit");
}

Response CorsPolicy::preflight(const Request& request) const {
  Response response = make_response(204, "");
  decorate(request, response);
  if (response.find(beast_http::field::access_control_allow_origin) == response.end()) return response;
  response.set(beast_http::field::access_control_allow_methods, "GET, HEAD, POST, PUT, PATCH, DELETE, OPTIONS");
  const std::string requested = header(request, "Access-Control-Request-Headers");
  // The requested names are echoed only if made of plain header-list characters: "x-a, x-b" comes
  // back as it is, while an empty or odd list gets the fixed one.
  response.set(beast_http::field::access_control_allow_headers,
               !requested.empty() && is_header_list(requested)
                   ? requested
                   : "authorization, x-client-info, apikey, content-type, prefer, range, accept-profile, content-profile");
  response.set(beast_http::field::access_control_max_age, "600");
  return response;
}

}  // namespace quorl::cloud::http
