/*
 * Builds responses, takes requests apart and keeps control characters out of header values. The
 * check and the encoder share one byte test, so whatever the encoder returns passes the check.
 */
#include "http/message.h"

#include <algorithm>

namespace quorl::cloud::http {

Response make_response(unsigned status, std::string body, std::string_view content_type) {
  Response response{static_cast<beast_http::status>(status), 11};
  // Only an empty 204 goes without a content type; an empty body with another status still gets
  // one.
  if (!body.empty() || status != 204) {
    response.set(beast_http::field::content_type, boost::beast::string_view(content_type.data(), content_type.size()));
  }
  response.body() = std::move(body);
  return response;
}

// The view points into the request and must not outlive it. For "/a?b=1" this gives "/a" and
// request_query gives "b=1"; without a '?' the whole target is the path.
std::string_view request_path(const Request& request) {
  const std::string_view target(request.target().data(), request.target().size());
  return target.substr(0, target.find('?'));
}

std::string_view request_query(const Request& request) {
  const std::string_view target(request.target().data(), request.target().size());
  const auto q = target.find('?');
  return q == std::string_view::npos ? std::string_view{} : target.substr(q + 1);
}

std::string header(const Request& request, std::string_view name) {
  const auto it = request.find(boost::beast::string_view(name.data(), name.size()));
  return it == request.end() ? std::string() : std::string(it->value());
}

namespace {

// Takes an unsigned char because bytes from 0x80 up are allowed, and as negative chars they would
// fall below 0x20.
bool is_unsafe_header_byte(unsigned char c) { return (c < 0x20 && c != '\t') || c == 0x7f; }

}  // namespace

bool is_safe_header_value(std::string_view text) {
  return std::none_of(text.begin(), text.end(), [](char c) { return is_unsafe_header_byte(static_cast<unsigned char>(c)); });
}

std::string encode_header_value(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    // '%' is encoded too, so that a literal "%0A" stays distinct from an encoded line feed: "a%"
    // becomes "a%25", and a line feed becomes "%0A".
    if (is_unsafe_header_byte(c) || c == '%') {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += ch;
    }
  }
  return out;
}

bool has_safe_headers(const Response& response) {
  return std::all_of(response.base().begin(), response.base().end(), [](const auto& field) {
    const auto value = field.value();
    return is_safe_header_value(std::string_view(value.data(), value.size()));
  });
}

}  // namespace quorl::cloud::http
