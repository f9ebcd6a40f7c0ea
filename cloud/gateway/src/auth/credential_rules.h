#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace quorl::cloud {

// A request the auth endpoints refuse before asking the database, in the hosted server's terms.
struct AuthRefusal {
  unsigned status;
  std::string code;
  std::string msg;
};

// The longest address mail can be delivered to.
constexpr std::size_t kMaxEmailLength = 254;
// bcrypt reads no further than this: a longer password would be checked by its first 72 bytes.
constexpr std::size_t kMaxPasswordBytes = 72;
// User metadata travels inside every access token, which must fit a request header.
constexpr std::size_t kMaxUserMetadataBytes = 2048;

std::optional<AuthRefusal> check_email(std::string_view email);
std::optional<AuthRefusal> check_password(std::string_view password);
std::optional<AuthRefusal> check_user_metadata(const nlohmann::json& data);
// A token, a link's type or a scope: plain text, never a control character (a NUL cannot even
// reach the database).
std::optional<AuthRefusal> check_plain_text(std::string_view value, std::string_view name);

// The address as accounts are keyed: blanks around it trimmed, ASCII letters in lower case.
std::string normalized_email(std::string_view email);

}  // namespace quorl::cloud
