#include "core/arguments.h"

#include "core/texts.h"

namespace quorl::shell {
namespace {

const nlohmann::json* member(const Invocation& call, const char* name) {
  const auto& args = call.args();
  if (!args.is_object()) return nullptr;
  auto it = args.find(name);
  return it == args.end() ? nullptr : &*it;
}

// Parsed JSON gives unsigned numbers; values built in code may be signed but non-negative.
bool is_whole_non_negative(const nlohmann::json& value) {
  return value.is_number_unsigned() || (value.is_number_integer() && value.get<std::int64_t>() >= 0);
}

template <typename T>
Extracted<T> missing(const Invocation& call, const char* name) {
  return Extracted<T>::refused(
      texts::invalid_argument(call.command, name, "missing required key " + std::string(name)));
}

template <typename T>
Extracted<T> wrong_type(const Invocation& call, const char* name, const char* expected) {
  return Extracted<T>::refused(
      texts::invalid_argument(call.command, name, std::string("expected ") + expected));
}

}  // namespace

Extracted<std::string> string_argument(const Invocation& call, const char* name) {
  const auto* value = member(call, name);
  if (value == nullptr || value->is_null()) return missing<std::string>(call, name);
  if (!value->is_string()) return wrong_type<std::string>(call, name, "a string");
  return value->get<std::string>();
}

Extracted<bool> bool_argument(const Invocation& call, const char* name, bool fallback) {
  const auto* value = member(call, name);
  if (value == nullptr || value->is_null()) return fallback;
  if (!value->is_boolean()) return wrong_type<bool>(call, name, "a boolean");
  return value->get<bool>();
}

Extracted<std::uint64_t> u64_argument(const Invocation& call, const char* name) {
  const auto* value = member(call, name);
  if (value == nullptr || value->is_null()) return missing<std::uint64_t>(call, name);
  if (!is_whole_non_negative(*value)) return wrong_type<std::uint64_t>(call, name, "an unsigned integer");
  return value->get<std::uint64_t>();
}

Extracted<std::shared_ptr<PageChannel>> channel_argument(const Invocation& call, const char* name) {
  using Channel = std::shared_ptr<PageChannel>;
  const auto* value = member(call, name);
  if (value == nullptr || value->is_null()) return missing<Channel>(call, name);
  if (!value->is_object() || !value->contains("__quorlChannel") ||
      !is_whole_non_negative((*value)["__quorlChannel"]))
    return wrong_type<Channel>(call, name, "a channel");
  Channel channel;
  if (call.open_channel) channel = call.open_channel((*value)["__quorlChannel"].get<std::uint64_t>());
  if (!channel) return wrong_type<Channel>(call, name, "a channel of a live page");
  return channel;
}

}  // namespace quorl::shell
