/*
 * Judges an agent request by its header lines and target, and builds the header pairs that go on
 * to the front end. Connection::handle calls the checks one after another; they share no state,
 * and a failed check shows as false, nothing or an invalid length, which the handler turns into a
 * status. Header names are compared without regard to ASCII case through two lookups: only_value
 * gives nothing for a repeated header, while first_line settles for the first. Body bytes get a
 * UTF-8 check of their own.
 */
#include "request_checks.h"

#include <algorithm>
#include <array>

#include "lib/text_rules.h"
#include "relay_constants.h"

namespace quorl::relay {
namespace {

using shell::ascii_lower;
constexpr auto equals_ignoring_case = [](std::string_view a, std::string_view b) {
  return shell::equals_ignoring_ascii_case(a, b);
};

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

// The value of a header sent exactly once, or nothing when it is missing or repeated.
std::optional<std::string_view> only_value(const HeaderLines& lines, std::string_view lower_name) {
  std::optional<std::string_view> found;
  for (const auto& line : lines) {
    if (!equals_ignoring_case(line.name, lower_name))
      continue;
    // Two lines count as none even when their values agree, so host_allowed and bearer refuse the
    // request instead of picking one.
    if (found)
      return std::nullopt;
    found = line.value;
  }
  return found;
}

const HeaderLine* first_line(const HeaderLines& lines, std::string_view lower_name) {
  for (const auto& line : lines) {
    if (equals_ignoring_case(line.name, lower_name))
      return &line;
  }
  return nullptr;
}

// Entries must be lower case: the lookup compares exactly, and forwarded_headers lower-cases a
// name before asking.
constexpr std::array<std::string_view, 13> kNeverForwarded = {"host",
                                                              "origin",
                                                              "cookie",
                                                              "authorization",
                                                              "proxy-authorization",
                                                              "content-length",
                                                              "expect",
                                                              "connection",
                                                              "keep-alive",
                                                              "te",
                                                              "trailer",
                                                              "transfer-encoding",
                                                              "upgrade"};

bool is_never_forwarded(std::string_view lower_name) {
  return std::find(kNeverForwarded.begin(), kNeverForwarded.end(), lower_name) !=
         kNeverForwarded.end();
}

bool is_token_char(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || is_digit(c) || c == '-' || c == '_';
}

}  // namespace

bool is_visible_ascii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return (byte >= 0x20 && byte <= 0x7E) || byte == 0x09;
  });
}

bool has_header(const HeaderLines& lines, std::string_view lower_name) {
  return first_line(lines, lower_name) != nullptr;
}

bool host_allowed(const HeaderLines& lines, std::uint16_t bound_port) {
  const auto value = only_value(lines, "host");
  if (!value || value->empty() || !is_visible_ascii(*value))
    return false;
  const std::string_view host = *value;
  std::string_view rest;
  for (std::string_view prefix : {"127.0.0.1:", "localhost:", "[::1]:"}) {
    // The strict comparison asks for at least one character after the colon; a bare "localhost:"
    // leaves `rest` empty and is refused below.
    if (host.size() > prefix.size() &&
        equals_ignoring_case(host.substr(0, prefix.size()), prefix)) {
      rest = host.substr(prefix.size());
      break;
    }
  }
  // Five digits keep the sum at 99999 or less, so it cannot overflow. The port is compared at full
  // width: 65616 stays 65616 and does not wrap round to 80.
  if (rest.empty() || rest.size() > 5 || !std::all_of(rest.begin(), rest.end(), is_digit))
    return false;
  std::uint32_t port = 0;
  for (char c : rest)
    port = port * 10 + static_cast<std::uint32_t>(c - '0');
  return port == bound_port;
}

std::optional<std::string_view> bearer(const HeaderLines& lines) {
  const auto only = only_value(lines, "authorization");
  if (!only)
    return std::nullopt;
  const std::string_view value = *only;
  // Unlike the header name, the prefix is matched with its exact case.
  if (value.empty() || !is_visible_ascii(value) || !value.starts_with(kBearerPrefix))
    return std::nullopt;
  const std::string_view token = value.substr(kBearerPrefix.size());
  if (token.size() < kMinTokenLength || token.size() > kMaxTokenLength)
    return std::nullopt;
  if (!std::all_of(token.begin(), token.end(), is_token_char))
    return std::nullopt;
  // This is a view into the header value, so a caller that needs the token for longer than the
  // head must copy it.
  return token;
}

bool is_endpoint_target(std::string_view target) {
  if (target.starts_with('/'))
    return target == kEndpointPath;
  const auto scheme_end = target.find("://");
  if (scheme_end == std::string_view::npos || scheme_end == 0)
    return false;
  const std::string_view after_scheme = target.substr(scheme_end + 3);
  const auto path_start = after_scheme.find_first_of("/?#");
  if (path_start == std::string_view::npos)
    return false;
  return after_scheme.substr(path_start) == kEndpointPath;
}

DeclaredLength declared_length(const HeaderLines& lines) {
  const HeaderLine* first = first_line(lines, "content-length");
  if (first == nullptr)
    return {};
  // Stays invalid until the whole value has been parsed, so each early return below reports a
  // length that is present but malformed.
  DeclaredLength result{.present = true, .valid = false, .bytes = 0};
  std::string_view digits = first->value;
  if (!is_visible_ascii(digits))
    return result;
  // "+5" is read as 5; a lone "+" becomes empty and "++5" keeps a sign, so both fail the digit
  // check.
  if (digits.starts_with('+'))
    digits.remove_prefix(1);
  if (digits.empty() || !std::all_of(digits.begin(), digits.end(), is_digit))
    return result;
  std::uint64_t bytes = 0;
  for (char c : digits) {
    const auto digit = static_cast<std::uint64_t>(c - '0');
    // Tested before multiplying, so `bytes` never wraps. With 1844674407370955161 read so far, a
    // final 5 gives exactly UINT64_MAX and passes, while for a final 6 the bound drops to
    // 1844674407370955160 and the value is refused.
    if (bytes > (UINT64_MAX - digit) / 10)
      return result;
    bytes = bytes * 10 + digit;
  }
  result.valid = true;
  result.bytes = bytes;
  return result;
}

HeaderPairs forwarded_headers(const HeaderLines& lines) {
  // Names in the order of their first line, then each name's values in line order: a name's
  // group is gathered at its first line, and its later lines are passed over.
  HeaderPairs pairs;
  // For example, the lines X-A: 1, B: 2, x-a: 3 give (x-a, 1), (x-a, 3), (b, 2).
  for (auto line = lines.begin(); line != lines.end(); ++line) {
    const auto same_name = [&](const HeaderLine& other) {
      return equals_ignoring_case(other.name, line->name);
    };
    if (std::any_of(lines.begin(), line, same_name))
      continue;
    std::string name = ascii_lower(line->name);
    if (is_never_forwarded(name))
      continue;
    for (auto later = line; later != lines.end(); ++later) {
      // An unprintable value drops only its own line; the other values of that name still go
      // through.
      if (!same_name(*later) || !is_visible_ascii(later->value))
        continue;
      pairs.emplace_back(name, std::string(later->value));
      // The cap counts values, not names, so it can cut a group short.
      if (pairs.size() == kMaxForwardedHeaders)
        return pairs;
    }
  }
  return pairs;
}

bool is_valid_utf8(std::string_view bytes) {
  std::size_t i = 0;
  const std::size_t n = bytes.size();
  auto at = [&](std::size_t k) { return static_cast<unsigned char>(bytes[k]); };
  // The bound comes first, so a sequence cut off by the end of the input fails instead of reading
  // past it.
  auto is_continuation = [&](std::size_t k) { return k < n && (at(k) & 0xC0) == 0x80; };
  while (i < n) {
    const unsigned char lead = at(i);
    if (lead < 0x80) {
      ++i;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      if (!is_continuation(i + 1))
        return false;
      i += 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      if (!is_continuation(i + 1) || !is_continuation(i + 2))
        return false;
      const unsigned char second = at(i + 1);
      // E0 9F BF would decode to U+07FF, which fits in two bytes.
      if (lead == 0xE0 && second < 0xA0)
        return false;  // overlong
      // ED A0 80 would be U+D800, the first surrogate.
      if (lead == 0xED && second > 0x9F)
        return false;  // surrogate
      i += 3;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      if (!is_continuation(i + 1) || !is_continuation(i + 2) || !is_continuation(i + 3))
        return false;
      const unsigned char second = at(i + 1);
      // F0 8F BF BF would be U+FFFF, which fits in three bytes.
      if (lead == 0xF0 && second < 0x90)
        return false;  // overlong
      // F4 90 80 80 would be U+110000.
      if (lead == 0xF4 && second > 0x8F)
        return false;  // above U+10FFFF
      i += 4;
    } else {
      // Reached by lone continuation bytes (80 to BF), by C0 and C1, which could only start
      // overlong forms, and by F5 to FF, which lie above the Unicode range.
      return false;
    }
  }
  return true;
}

}  // namespace quorl::relay
