#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quorl::cloud {

// Unpadded base64url, the encoding of JSON Web Token segments.
std::string base64url_encode(std::string_view bytes);
std::optional<std::string> base64url_decode(std::string_view text);

}  // namespace quorl::cloud
