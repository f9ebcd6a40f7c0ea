/*
 * Reads named arguments out of a call's JSON and returns either the value or a rejection text.
 * Each reader looks the value up with member, then checks its type without converting, so the
 * string "true" is no boolean. Absent and null are treated alike: readers with a fallback return
 * it, the others refuse.
 */
#include "core/arguments.h"

#include "core/texts.h"

namespace quorl::shell {
namespace {

// The pointer goes into the call's own arguments and must not outlive them. Arguments that are not
// an object count as having no members.
const nlohmann::json* member(const Invocation& call, const char* name) {
  const auto& args = call.args();
  if (!args.is_object()) return nullptr;
  auto it = args.find(name);
  return it == args.end() ? nullptr : &*it;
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
  // unsigned_value alone decides which JSON values qualify; an empty result becomes the refusal.
  auto number = unsigned_value(*value);
  if (!number) return wrong_type<std::uint64_t>(call, name, "an unsigned integer");
  return *number;
}

Extracted<std::string> optional_string_argument(const Invocation& call, const char* name, std::string fallback) {
  const auto* value = member(call, name);
  if (value == nullptr || value->is_null()) return fallback;
  // A wrong type is refused although a fallback exists, so the fallback never hides a malformed
  // argument.
  if (!value->is_string()) return wrong_type<std::string>(call, name, "a string");
  return value->get<std::string>();
}

Extracted<std::uint64_t> optional_u64_argument(const Invocation& call, const char* name, std::uint64_t fallback) {
  const auto* value = member(call, name);
  if (value == nullptr || value->is_null()) return fallback;
  auto number = unsigned_value(*value);
  if (!number) return wrong_type<std::uint64_t>(call, name, "an unsigned integer");
  return *number;
}

// The fallback applies at both levels. For argument options and member write, a missing options,
// {} and {"write": null} all give it, while options set to 5 or write set to "yes" is refused.
Extracted<bool> bool_member(const Invocation& call, const char* argument, const char* member_name, bool fallback) {
  const auto* object = member(call, argument);
  if (object == nullptr || object->is_null()) return fallback;
  if (!object->is_object()) return wrong_type<bool>(call, argument, "an object");
  auto it = object->find(member_name);
  if (it == object->end() || it->is_null()) return fallback;
  if (!it->is_boolean())
    return Extracted<bool>::refused(texts::invalid_argument(
        call.command, argument, std::string("expected `") + member_name + "` to be a boolean"));
  return it->get<bool>();
}

Extracted<std::shared_ptr<PageChannel>> channel_argument(const Invocation& call, const char* name) {
  using Channel = std::shared_ptr<PageChannel>;
  const auto* value = member(call, name);
  if (value == nullptr || value->is_null()) return missing<Channel>(call, name);
  // contains must run before the lookup, because operator[] on a const JSON object needs the key
  // to exist.
  if (!value->is_object() || !value->contains("__quorlChannel") ||
      !unsigned_value((*value)["__quorlChannel"]))
    return wrong_type<Channel>(call, name, "a channel");
  Channel channel;
  // An unset open_channel and a null result both leave channel empty, and so end in the refusal
  // below.
  if (call.open_channel) channel = call.open_channel((*value)["__quorlChannel"].get<std::uint64_t>());
  if (!channel) return wrong_type<Channel>(call, name, "a channel of a live page");
  return channel;
}

}  // namespace quorl::shell
