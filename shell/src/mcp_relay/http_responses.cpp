/*
 * Builds the answers a connection sends and the text of their heads. An answer comes either from
 * plain, a small JSON error, or from from_reply, which filters a front end's reply and falls back
 * to a 502 from plain when the reply cannot be used. Both finish with the same fixed headers.
 * response_head then writes the status line and headers only; the body is left for the caller to
 * send after it. Response compares header names exactly, so the names must already be in lower
 * case.
 */
#include "http_responses.h"

#include <algorithm>
#include <array>
#include <boost/beast/http/status.hpp>

#include "lib/text_rules.h"
#include "relay_constants.h"

namespace quorl::relay {
namespace {

using shell::ascii_lower;

// Headers that describe the connection or the framing, which the relay owns, and headers that
// would let a reply set cookies or loosen the browser's cross-origin rules.
bool is_dropped_reply_header(std::string_view lower_name) {
  // A reply's own content-length has to go because response_head writes one from the real body
  // size, and two could disagree.
  constexpr std::array<std::string_view, 9> kDropped = {"connection",
                                                        "keep-alive",
                                                        "te",
                                                        "upgrade",
                                                        "trailer",
                                                        "transfer-encoding",
                                                        "content-length",
                                                        "proxy-authenticate",
                                                        "set-cookie"};
  return lower_name.starts_with("access-control-") ||
         std::find(kDropped.begin(), kDropped.end(), lower_name) != kDropped.end();
}

// An empty name is refused, as is one with a space or colon, which would break up the header line.
bool is_field_name(std::string_view name) {
  if (name.empty())
    return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
      return true;
    return std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
  });
}

bool is_field_value(std::string_view value) {
  return std::all_of(value.begin(), value.end(), [](char c) {
    // Without the cast, a byte such as 0xC3 would be negative where char is signed and be refused
    // as a control character. CR and LF fail the test, so a value cannot begin a header line of
    // its own.
    const auto byte = static_cast<unsigned char>(c);
    return (byte >= 0x20 || byte == 0x09) && byte != 0x7F;
  });
}

// Has to run after a reply's headers are copied: set overwrites, so the relay's values win over a
// reply's cache-control.
void set_fixed_headers(Response& response) {
  response.set("cache-control", "no-store");
  response.set("x-content-type-options", "nosniff");
  response.set("connection", "close");
}

}  // namespace

void Response::set(std::string_view name, std::string_view value) {
  for (auto& [existing, existing_value] : headers) {
    if (existing == name) {
      existing_value = value;
      return;
    }
  }
  headers.emplace_back(std::string(name), std::string(value));
}

// The pointer leads into `headers` and may dangle once a header is added.
const std::string* Response::find(std::string_view name) const {
  for (const auto& [existing, value] : headers) {
    if (existing == name)
      return &value;
  }
  return nullptr;
}

Response plain(std::uint16_t status, std::string_view message) {
  Response response{.status = status, .headers = {}, .body = {}};
  response.headers.reserve(5);
  // The wrapper around the message is 10 characters before it and 2 after.
  response.body.reserve(message.size() + 12);
  // The message goes in without JSON escaping, so it must hold no quote, backslash or control
  // character.
  response.body.append("{\"error\":\"").append(message).append("\"}");
  response.set("content-type", "application/json");
  set_fixed_headers(response);
  return response;
}

std::string response_head(const Response& response, std::string_view date) {
  namespace http = boost::beast::http;
  // A code the HTTP layer has no reason phrase for goes out with an empty one.
  const auto known = http::int_to_status(response.status);
  const auto phrase = http::obsolete_reason(known);
  const auto reason = known == http::status::unknown
                          ? std::string_view()
                          : std::string_view(phrase.data(), phrase.size());
  std::string head;
  head.reserve(160 + date.size());
  head.append("HTTP/1.1 ").append(std::to_string(response.status)).append(" ");
  head.append(reason).append("\r\n");
  auto line = [&head](std::string_view name, std::string_view value) {
    head.append(name).append(": ").append(value).append("\r\n");
  };
  for (const auto& [name, value] : response.headers)
    line(name, value);
  if (response.find("date") == nullptr)
    line("date", date);
  // Written for an empty body too, as 0.
  line("content-length", std::to_string(response.body.size()));
  head.append("\r\n");
  return head;
}

Response from_reply(Reply reply, std::uint64_t max_response_bytes) {
  // A body of exactly the limit passes.
  if (reply.body.size() > max_response_bytes)
    return plain(502, message::kResponseTooLarge);
  // Codes of 1xx are interim in HTTP and cannot be the one final answer; above 999 the code would
  // no longer have three digits.
  if (reply.status < 200 || reply.status > 999)
    return plain(502, message::kBadReply);
  // Counts the headers as sent, including those the loop below would drop.
  if (reply.headers.size() > kMaxReplyHeaders)
    return plain(502, message::kBadReply);
  Response response{.status = reply.status, .headers = {}, .body = std::move(reply.body)};
  response.headers.reserve(reply.headers.size() + 3);
  for (const auto& [name, value] : reply.headers) {
    // Lowering first lets "Set-Cookie" match the dropped names, and makes "X-A" and "x-a" one
    // header in which the last value stays.
    const std::string lower = ascii_lower(name);
    if (is_dropped_reply_header(lower) || !is_field_name(lower) || !is_field_value(value))
      continue;
    response.set(lower, value);
  }
  set_fixed_headers(response);
  return response;
}

}  // namespace quorl::relay
