// Small text and argument rules that the host and the agent relay share, written once: ASCII case
// folding, hex digits, the unsigned-integer test of a JSON argument and the shell's wording of an
// argument error.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace quorl::shell {

// Only A to Z change: header names and host names fold this way, whatever the locale.
constexpr char ascii_lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

inline std::string ascii_lower(std::string_view text) {
  std::string out(text);
  for (auto& c : out) c = ascii_lower(c);
  return out;
}

inline bool equals_ignoring_ascii_case(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return ascii_lower(x) == ascii_lower(y); });
}

// The value of one hex digit of either case, or -1.
constexpr int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A JSON whole number from 0 to 2^64 - 1. Parsed JSON gives unsigned numbers; values built in
// code may be signed but non-negative. Fractions, strings and booleans are not numbers here.
inline std::optional<std::uint64_t> unsigned_value(const nlohmann::json& value) {
  if (value.is_number_unsigned()) return value.get<std::uint64_t>();
  if (value.is_number_integer() && value.get<std::int64_t>() >= 0)
    return static_cast<std::uint64_t>(value.get<std::int64_t>());
  return std::nullopt;
}

// The shell's text for an argument that is missing or of the wrong type, naming the argument and
// the command; the same wording for every command, the relay's included.
inline std::string invalid_argument_text(std::string_view command, std::string_view argument,
                                         std::string_view problem) {
  return "invalid args `" + std::string(argument) + "` for command `" + std::string(command) + "`: " +
         std::string(problem);
}

}  // namespace quorl::shell
