// The answers written to agents: the JSON error answers and the conversion of the front end's
// reply into a response that is safe to hand to an agent.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quorl::relay {

// The front end's answer to one forwarded request.
struct Reply {
  std::uint16_t status = 0;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
};

// A complete response held in memory: one value per lower-case header name, in the order the
// names were first set. The content length is derived from the body when it is written.
struct Response {
  std::uint16_t status = 0;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;

  // Sets a header, replacing the value of an earlier header of the same name in its place.
  void set(std::string_view name, std::string_view value);
  const std::string* find(std::string_view name) const;
};

// {"error":"<message>"} with the fixed headers. Messages are fixed texts that need no escaping.
Response plain(std::uint16_t status, std::string_view message);

// The reply as the agent receives it, or a 502 answer when the reply breaks a limit.
Response from_reply(Reply reply, std::uint64_t max_response_bytes);

// The status line and header lines of an HTTP/1.1 response, up to the blank line before the body:
// the response's headers in their order, then `date` where the response has none, then the
// content length of its body. Header names and values are safe by then (fixed, or filtered).
std::string response_head(const Response& response, std::string_view date);

}  // namespace quorl::relay
