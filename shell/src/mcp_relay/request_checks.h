// The checks an agent request passes, decided from its head alone. Pure functions over the head's
// header lines, so that every rule can be tested without a socket.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quorl::relay {

// One header line as the HTTP parser delivered it: the name as sent, the value without the
// whitespace around it.
struct HeaderLine {
  std::string_view name;
  std::string_view value;
};
using HeaderLines = std::vector<HeaderLine>;
using HeaderPairs = std::vector<std::pair<std::string, std::string>>;

// Every byte printable ASCII (0x20 to 0x7E) or a horizontal tab.
bool is_visible_ascii(std::string_view text);

bool has_header(const HeaderLines& lines, std::string_view lower_name);

// The Host header names this relay's loopback address and port, and nothing else: this keeps web
// pages that rebind a name of their own to 127.0.0.1 out.
bool host_allowed(const HeaderLines& lines, std::uint16_t bound_port);

// The token of the one well-formed "Authorization: Bearer <token>" line, or nothing.
std::optional<std::string_view> bearer(const HeaderLines& lines);

// The request target is the endpoint, in origin form or absolute form, with no query.
bool is_endpoint_target(std::string_view target);

struct DeclaredLength {
  bool present = false;
  bool valid = true;
  std::uint64_t bytes = 0;
};
// The first Content-Length value: unsigned decimal, at most one leading '+'.
DeclaredLength declared_length(const HeaderLines& lines);

// The pairs passed on to the front end: names lower-cased and grouped in the order of their first
// line, hop-by-hop and credential headers left out, values that are not visible ASCII skipped, at
// most 64 pairs.
HeaderPairs forwarded_headers(const HeaderLines& lines);

bool is_valid_utf8(std::string_view bytes);

}  // namespace quorl::relay
