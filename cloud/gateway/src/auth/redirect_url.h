#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quorl::cloud {

// A redirect target taken apart: "scheme://host[:port]" and what follows up to the fragment.
struct RedirectUrl {
  std::string origin;
  std::string path_and_query;  // empty, or starting with '/' or '?'
};

// Reads a URL that came from outside (a redirect_to parameter). Refused: anything but
// scheme://host[:port] followed by a path or query, user information before the host, blanks,
// control characters and backslashes anywhere, even percent-encoded in the host. The fragment is
// dropped. What may not stand in a URL is percent-encoded, so the result is safe in a Location
// header.
std::optional<RedirectUrl> parse_redirect_url(std::string_view text);

}  // namespace quorl::cloud
