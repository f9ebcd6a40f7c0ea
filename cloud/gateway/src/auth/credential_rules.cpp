/*
 * Checks what users type or send before it goes further: each check answers nullopt when the input
 * passes, or a ready 400 refusal. The checks change nothing, so an address must still go through
 * normalized_email, which trims the same way and therefore yields the text that check_email
 * measured.
 */
#include "auth/credential_rules.h"

#include <algorithm>

#include "core/bounded_json.h"

namespace quorl::cloud {
namespace {

bool has_control_character(std::string_view text) {
  // The cast matters where char is signed: bytes of multi-byte characters would otherwise be
  // negative and count as control characters.
  return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}

std::string_view trimmed(std::string_view text) {
  const auto start = text.find_first_not_of(' ');
  if (start == std::string_view::npos) return {};
  // For "  a b " start is 2 and the last non-blank is 4, so 4 - 2 + 1 = 3 characters remain. Only
  // blanks go: a tab stays and is refused later.
  return text.substr(start, text.find_last_not_of(' ') - start + 1);
}

}  // namespace

std::optional<AuthRefusal> check_email(std::string_view email) {
  const auto address = trimmed(email);
  if (address.size() > kMaxEmailLength) {
    return AuthRefusal{400, "validation_failed", "An email address may have at most 254 characters"};
  }
  if (has_control_character(address)) {
    return AuthRefusal{400, "validation_failed", "Unable to validate email address: invalid format"};
  }
  return std::nullopt;
}

std::optional<AuthRefusal> check_password(std::string_view password) {
  if (password.find('\0') != std::string_view::npos) {
    return AuthRefusal{400, "validation_failed", "Password cannot contain NUL characters"};
  }
  // size() counts bytes, so 37 two-byte letters make 74 and are refused.
  if (password.size() > kMaxPasswordBytes) {
    return AuthRefusal{400, "validation_failed", "Password cannot be longer than 72 characters"};
  }
  return std::nullopt;
}

std::optional<AuthRefusal> check_plain_text(std::string_view value, std::string_view name) {
  if (has_control_character(value)) {
    return AuthRefusal{400, "validation_failed", "Parameter \"" + std::string(name) + "\" cannot contain control characters"};
  }
  return std::nullopt;
}

std::optional<AuthRefusal> check_user_metadata(const nlohmann::json& data) {
  if (!data.is_object()) return AuthRefusal{400, "validation_failed", "User metadata must be an object"};
  // The limit applies to the serialised text, quotes and braces included. The lenient dump keeps
  // invalid UTF-8 from throwing here.
  if (dump_lenient(data).size() > kMaxUserMetadataBytes) {
    return AuthRefusal{400, "validation_failed", "User metadata may take at most 2048 bytes"};
  }
  return std::nullopt;
}

std::string normalized_email(std::string_view email) {
  std::string address(trimmed(email));
  // Only A to Z change, whatever the locale, and bytes of multi-byte characters stay as they are.
  std::transform(address.begin(), address.end(), address.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
  return address;
}

}  // namespace quorl::cloud
