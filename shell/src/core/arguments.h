// Argument extraction with the shell's own texts: a missing or ill-typed argument is refused
// before any command body runs, naming the argument and the command.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "core/invocation.h"

namespace quorl::shell {

// Either the extracted value or the rejection text for the page.
template <typename T>
class Extracted {
 public:
  Extracted(T value) : value_(std::move(value)) {}
  static Extracted refused(std::string text) {
    Extracted out;
    out.rejection_ = std::move(text);
    return out;
  }
  bool ok() const { return value_.has_value(); }
  T& operator*() { return *value_; }
  const std::string& rejection() const { return rejection_; }

 private:
  Extracted() = default;
  std::optional<T> value_;
  std::string rejection_;
};

Extracted<std::string> string_argument(const Invocation& call, const char* name);
Extracted<bool> bool_argument(const Invocation& call, const char* name, bool fallback);
Extracted<std::uint64_t> u64_argument(const Invocation& call, const char* name);
// Arguments the page may leave out (or send as null): the fallback stands in.
Extracted<std::string> optional_string_argument(const Invocation& call, const char* name, std::string fallback);
Extracted<std::uint64_t> optional_u64_argument(const Invocation& call, const char* name, std::uint64_t fallback);
// A member of an object argument, such as `options.write`; the problem names "argument.member".
Extracted<bool> bool_member(const Invocation& call, const char* argument, const char* member, bool fallback);
// A channel the page passed as {"__quorlChannel": id}.
Extracted<std::shared_ptr<PageChannel>> channel_argument(const Invocation& call, const char* name);

}  // namespace quorl::shell
