#include "core/member_names.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <set>

#include <nlohmann/json.hpp>

namespace quorl::cloud {
namespace {

// A hand-written pass over the text. It accepts what the JSON library accepts (its parser is the
// tests' reference), except that a NUL byte after the value is refused where the library takes it
// for the end of the text. It keeps no value and copies nothing: a project save's body of tens of
// megabytes is checked in a small part of the time the library's event parser took, which built a
// string for every string and number it met.

// Bytes that end the plain run of a string: the quote, the backslash, control characters and every
// byte of a multi-byte character.
constexpr std::array<bool, 256> kStringStops = [] {
  std::array<bool, 256> stops{};
  for (int c = 0; c < 256; ++c) stops[c] = c < 0x20 || c == '"' || c == '\\' || c >= 0x80;
  return stops;
}();

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

class Scanner {
 public:
  Scanner(std::string_view text, int depth_limit, std::size_t max_names)
      : text_(text), depth_limit_(depth_limit), max_names_(max_names) {}

  std::variant<std::vector<std::string>, MemberNamesProblem> run() {
    skip_byte_order_mark();
    skip_blanks();
    top_is_object_ = peek() == '{';
    if (!value() && !problem_) problem_ = MemberNamesProblem::invalid;
    if (problem_) return *problem_;
    skip_blanks();
    if (at_ != text_.size()) return MemberNamesProblem::invalid;
    if (!top_is_object_) return MemberNamesProblem::not_object;
    return std::vector<std::string>(names_.begin(), names_.end());
  }

 private:
  // One value and everything nested in it, with an explicit stack instead of recursion.
  bool value() {
    std::vector<char> open;  // '{' or '[' per level
    for (;;) {
      // A value starts here.
      if (at_ >= text_.size()) return false;
      const char c = text_[at_];
      if (c == '{' || c == '[') {
        if (static_cast<int>(open.size()) + 1 > depth_limit_) return refuse(MemberNamesProblem::too_deep);
        open.push_back(c);
        ++at_;
        skip_blanks();
        if (at_ < text_.size() && text_[at_] == (c == '{' ? '}' : ']')) {
          ++at_;
          open.pop_back();
        } else if (c == '{') {
          if (!member_name(open.size() == 1)) return false;
          continue;
        } else {
          continue;
        }
      } else if (!scalar()) {
        return false;
      }
      // A value ended: close what it ends, and find where the next one starts.
      for (;;) {
        if (open.empty()) return true;
        skip_blanks();
        if (at_ >= text_.size()) return false;
        const char next = text_[at_++];
        if (next == ',') {
          skip_blanks();
          if (open.back() == '{' && !member_name(open.size() == 1)) return false;
          break;
        }
        if (next != (open.back() == '{' ? '}' : ']')) return false;
        open.pop_back();
      }
    }
  }

  // A member's name and its colon, leaving the position at the member's value.
  bool member_name(bool top) {
    if (at_ >= text_.size() || text_[at_] != '"') return false;
    const std::size_t start = at_;
    bool escaped = false;
    if (!string(escaped)) return false;
    if (top && top_is_object_) {
      const auto token = text_.substr(start, at_ - start);
      names_.insert(escaped ? nlohmann::json::parse(token).get<std::string>() : std::string(token.substr(1, token.size() - 2)));
      if (names_.size() > max_names_) return refuse(MemberNamesProblem::too_many);
    }
    skip_blanks();
    if (at_ >= text_.size() || text_[at_] != ':') return false;
    ++at_;
    skip_blanks();
    return true;
  }

  bool scalar() {
    switch (text_[at_]) {
      case '"': {
        bool escaped = false;
        return string(escaped);
      }
      case 't': return literal("true");
      case 'f': return literal("false");
      case 'n': return literal("null");
      default: return number();
    }
  }

  bool literal(std::string_view word) {
    if (text_.substr(at_, word.size()) != word) return false;
    at_ += word.size();
    return true;
  }

  // -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)? whose value is finite as a double.
  bool number() {
    const std::size_t start = at_;
    if (peek() == '-') ++at_;
    if (peek() == '0') {
      ++at_;
    } else if (is_digit(peek())) {
      while (is_digit(peek())) ++at_;
    } else {
      return false;
    }
    if (peek() == '.') {
      ++at_;
      if (!is_digit(peek())) return false;
      while (is_digit(peek())) ++at_;
    }
    bool exponent = false;
    if (peek() == 'e' || peek() == 'E') {
      exponent = true;
      ++at_;
      if (peek() == '+' || peek() == '-') ++at_;
      if (!is_digit(peek())) return false;
      while (is_digit(peek())) ++at_;
    }
    // A number too large for a double is refused, as the library refuses it; only an exponent or
    // some 300 digits can reach that far, so only those are converted.
    const std::size_t length = at_ - start;
    if (exponent || length > 300) {
      const std::string token(text_.substr(start, length));
      if (!std::isfinite(std::strtod(token.c_str(), nullptr))) return false;
    }
    return true;
  }

  // A string from its opening quote to just past its closing one: escapes, surrogate pairs and
  // UTF-8 checked.
  bool string(bool& escaped) {
    ++at_;  // the opening quote
    for (;;) {
      while (at_ < text_.size() && !kStringStops[static_cast<unsigned char>(text_[at_])]) ++at_;
      if (at_ >= text_.size()) return false;
      const auto c = static_cast<unsigned char>(text_[at_]);
      if (c == '"') {
        ++at_;
        return true;
      }
      if (c == '\\') {
        escaped = true;
        if (!escape()) return false;
      } else if (c < 0x20 || !utf8_character()) {
        return false;
      }
    }
  }

  bool escape() {
    ++at_;  // the backslash
    if (at_ >= text_.size()) return false;
    const char kind = text_[at_++];
    if (kind != 'u') return kind == '"' || kind == '\\' || kind == '/' || kind == 'b' || kind == 'f' || kind == 'n' || kind == 'r' || kind == 't';
    const auto unit = code_unit();
    if (!unit) return false;
    if (*unit >= 0xDC00 && *unit <= 0xDFFF) return false;  // a low surrogate on its own
    if (*unit < 0xD800 || *unit > 0xDBFF) return true;
    // A high surrogate: its low half must follow at once.
    if (text_.substr(at_, 2) != "\\u") return false;
    at_ += 2;
    const auto low = code_unit();
    return low && *low >= 0xDC00 && *low <= 0xDFFF;
  }

  std::optional<unsigned> code_unit() {
    if (at_ + 4 > text_.size()) return std::nullopt;
    unsigned unit = 0;
    for (int i = 0; i < 4; ++i) {
      const int digit = hex_value(text_[at_ + i]);
      if (digit < 0) return std::nullopt;
      unit = unit * 16 + static_cast<unsigned>(digit);
    }
    at_ += 4;
    return unit;
  }

  // One multi-byte UTF-8 character: no overlong forms, no surrogates, nothing past U+10FFFF.
  bool utf8_character() {
    const auto lead = static_cast<unsigned char>(text_[at_]);
    unsigned char low = 0x80, high = 0xBF;
    std::size_t continuation = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
      continuation = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      continuation = 2;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      continuation = 3;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      return false;
    }
    if (at_ + continuation >= text_.size()) return false;
    for (std::size_t i = 1; i <= continuation; ++i) {
      const auto byte = static_cast<unsigned char>(text_[at_ + i]);
      if (byte < (i == 1 ? low : 0x80) || byte > (i == 1 ? high : 0xBF)) return false;
    }
    at_ += continuation + 1;
    return true;
  }

  // The library skips a byte order mark before the text, and refuses a broken one.
  void skip_byte_order_mark() {
    if (text_.substr(0, 3) == "\xEF\xBB\xBF") at_ = 3;
  }

  void skip_blanks() {
    while (at_ < text_.size() && is_blank(text_[at_])) ++at_;
  }

  char peek() const { return at_ < text_.size() ? text_[at_] : '\0'; }

  bool refuse(MemberNamesProblem problem) {
    if (!problem_) problem_ = problem;
    return false;
  }

  std::string_view text_;
  const int depth_limit_;
  const std::size_t max_names_;
  std::size_t at_ = 0;
  bool top_is_object_ = false;
  std::set<std::string> names_;
  std::optional<MemberNamesProblem> problem_;
};

}  // namespace

std::variant<std::vector<std::string>, MemberNamesProblem> object_member_names(std::string_view text, int depth_limit,
                                                                               std::size_t max_names) {
  return Scanner(text, depth_limit, max_names).run();
}

}  // namespace quorl::cloud
