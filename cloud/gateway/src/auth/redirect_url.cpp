/*
 * Splits an outside URL into origin and path, and refuses it unless scheme and authority pass
 * strict character checks. The origin is copied unchanged, which is why its characters are limited
 * so tightly, while the rest is repaired by percent-encoding. The order matters: unwanted bytes
 * are refused over the whole text first, so the encoding loop never gets to hide them.
 */
#include "auth/redirect_url.h"

#include <algorithm>
#include <cctype>

namespace quorl::cloud {
namespace {

bool is_alpha(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_hex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// The first character must be a letter; digits, '+', '-' and '.' may only follow it.
bool is_scheme(std::string_view scheme) {
  return !scheme.empty() && is_alpha(scheme[0]) && std::all_of(scheme.begin(), scheme.end(), [](char c) {
           return is_alpha(c) || is_digit(c) || c == '+' || c == '-' || c == '.';
         });
}

// A host name, IPv4 address or bracketed IPv6 address, with an optional port.
bool is_authority(std::string_view authority) {
  std::string_view host = authority;
  std::string_view port;
  if (!authority.empty() && authority.front() == '[') {
    const auto close = authority.find(']');
    if (close == std::string_view::npos) return false;
    // The brackets are left out of host, so "[::1]:80" gives host "::1" and port "80". The address
    // is checked by its characters, not by its structure.
    host = authority.substr(1, close - 1);
    const auto rest = authority.substr(close + 1);
    if (!rest.empty() && rest.front() != ':') return false;
    if (!rest.empty()) port = rest.substr(1);
    if (host.empty() || !std::all_of(host.begin(), host.end(), [](char c) { return is_hex(c) || c == ':' || c == '.'; })) {
      return false;
    }
  } else {
    const auto colon = authority.find(':');
    if (colon != std::string_view::npos) {
      host = authority.substr(0, colon);
      port = authority.substr(colon + 1);
      if (port.empty()) return false;
    }
    // Since '@' and '%' are not in this set, user information and percent-encoded hosts are
    // refused here.
    if (host.empty() || !std::all_of(host.begin(), host.end(), [](char c) { return is_alpha(c) || is_digit(c) || c == '-' || c == '.'; })) {
      return false;
    }
  }
  // An absent port is empty and passes. The limit is five digits, not a numeric range.
  return port.size() <= 5 && std::all_of(port.begin(), port.end(), is_digit);
}

// Characters a path or query may hold as they are (RFC 3986), '%' only before two hex digits.
bool may_stand(std::string_view text, std::size_t i) {
  const char c = text[i];
  if (is_alpha(c) || is_digit(c)) return true;
  // An existing escape such as "%20" is kept, so it is not encoded twice; a stray '%' becomes
  // "%25".
  if (c == '%') return i + 2 < text.size() && is_hex(text[i + 1]) && is_hex(text[i + 2]);
  return std::string_view("-._~!$&'()*+,;=:@/?").find(c) != std::string_view::npos;
}

}  // namespace

std::optional<RedirectUrl> parse_redirect_url(std::string_view text) {
  // Browsers may read a backslash as a slash, which would move the end of the host.
  if (std::any_of(text.begin(), text.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b <= 0x20 || b == 0x7f || c == '\\';
      })) {
    return std::nullopt;
  }
  const auto scheme_end = text.find("://");
  if (scheme_end == std::string_view::npos || !is_scheme(text.substr(0, scheme_end))) return std::nullopt;
  const auto authority_start = scheme_end + 3;
  const auto authority_end = std::min(text.find_first_of("/?#", authority_start), text.size());
  const auto authority = text.substr(authority_start, authority_end - authority_start);
  if (!is_authority(authority)) return std::nullopt;

  RedirectUrl url;
  url.origin = std::string(text.substr(0, authority_end));
  // Without a '#' the count is huge, and substr stops at the end of the text.
  const auto rest = text.substr(authority_end, text.find('#', authority_end) - authority_end);
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (std::size_t i = 0; i < rest.size(); ++i) {
    if (may_stand(rest, i)) {
      url.path_and_query += rest[i];
    } else {
      // Works byte by byte: 0xE9 has halves 14 and 9 and becomes "%E9".
      const auto b = static_cast<unsigned char>(rest[i]);
      url.path_and_query += '%';
      url.path_and_query += kHex[b >> 4];
      url.path_and_query += kHex[b & 15];
    }
  }
  return url;
}

}  // namespace quorl::cloud
