/*
 * Cuts a JSON object's text into its top-level members by scanning for quotes, brackets and
 * commas, without decoding or copying. member_spans walks the object once, and the helpers tell it
 * where each blank run, string or value ends, at most the text's size. The spans are views into
 * the caller's text, which must outlive them.
 */
#include "core/member_spans.h"

namespace quorl::cloud {
namespace {

constexpr std::string_view kBlanks = " \t\r\n";

std::size_t skip_blanks(std::string_view text, std::size_t at) {
  const auto next = text.find_first_not_of(kBlanks, at);
  return next == std::string_view::npos ? text.size() : next;
}

// The position just past the string that opens at `at` (its opening quote).
std::size_t past_string(std::string_view text, std::size_t at) {
  for (std::size_t i = at + 1; i < text.size(); ++i) {
    // Steps over the character after a backslash, so an escaped quote does not end the string.
    if (text[i] == '\\') ++i;
    else if (text[i] == '"') return i + 1;
  }
  return text.size();
}

// The position just past the value that starts at `at`.
std::size_t past_value(std::string_view text, std::size_t at) {
  if (at >= text.size()) return at;
  if (text[at] == '"') return past_string(text, at);
  if (text[at] != '{' && text[at] != '[') {
    const auto end = text.find_first_of(",}] \t\r\n", at);
    return end == std::string_view::npos ? text.size() : end;
  }
  int depth = 0;
  for (std::size_t i = at; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') {
      // Brackets inside a string must not count; the minus one offsets the loop's own increment.
      i = past_string(text, i) - 1;
    } else if (c == '{' || c == '[') {
      // One counter serves both bracket kinds, because checked JSON already pairs them correctly.
      ++depth;
    } else if ((c == '}' || c == ']') && --depth == 0) {
      return i + 1;
    }
  }
  return text.size();
}

}  // namespace

std::optional<std::vector<MemberSpan>> member_spans(std::string_view object) {
  std::vector<MemberSpan> members;
  std::size_t at = skip_blanks(object, 0);
  if (at >= object.size() || object[at] != '{') return members;
  at = skip_blanks(object, at + 1);
  while (at < object.size() && object[at] == '"') {
    const std::size_t name_end = past_string(object, at);
    // For {"a": 1}, at is 1 and name_end is 4, so the name is the one character at position 2.
    const auto name = object.substr(at + 1, name_end - at - 2);
    if (name.find('\\') != std::string_view::npos) return std::nullopt;
    const std::size_t value_start = skip_blanks(object, skip_blanks(object, name_end) + 1);  // past the colon
    const std::size_t value_end = past_value(object, value_start);
    members.push_back({name, object.substr(at, value_end - at), object.substr(value_start, value_end - value_start)});
    at = skip_blanks(object, value_end);
    if (at < object.size() && object[at] == ',') at = skip_blanks(object, at + 1);
  }
  return members;
}

}  // namespace quorl::cloud
