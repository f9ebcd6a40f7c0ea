#pragma once

#include <charconv>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quorl::cloud {

// One setting's reader: takes the text after "=" and tells whether it was understood.
using OptionReader = std::function<bool(const std::string&)>;

// Hands each argument of the form --name=value to the reader of its name. Answers the first
// problem as a message, or an empty text.
std::string apply_options(const std::vector<std::string>& args, const std::map<std::string, OptionReader>& readers);

// The first required setting left empty, as a message, or an empty text.
std::string check_required(const std::vector<std::pair<const char*, const std::string*>>& required);

// A comma-separated list, empty items left out.
std::vector<std::string> split_list(const std::string& text);

// A secret file's first line (at least 16 characters). Its contents are never printed.
std::optional<std::string> read_secret(const std::string& path);

// A whole number within [min, max].
template <typename T>
bool parse_number(const std::string& text, T min, T max, T& out) {
  T value{};
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < min || value > max) return false;
  out = value;
  return true;
}

}  // namespace quorl::cloud
