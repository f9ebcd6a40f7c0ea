#pragma once

#include <string_view>
#include <variant>

#include <nlohmann/json.hpp>

namespace quorl::cloud {

// How deeply a request body may nest arrays and objects. Parsed values are copied, compared and
// printed recursively, so a body nested tens of thousands deep would exhaust the stack; real
// documents stay far below this.
constexpr int kJsonDepthLimit = 512;
// Text the database renders: what was stored through the gateway plus a few wrapping layers.
constexpr int kStoredJsonDepthLimit = 2048;

enum class JsonProblem { invalid, too_deep };

// True when the text opens more than `limit` arrays and objects inside one another. Strings are
// skipped, so brackets inside them do not count. Exact for valid JSON; invalid text is left to
// the parser to refuse.
bool nests_deeper_than(std::string_view text, int limit);

// Parses untrusted JSON text: the value, or why it was refused. The depth is checked before any
// value is built.
template <class Json = nlohmann::json>
std::variant<Json, JsonProblem> parse_bounded_json(std::string_view text, int depth_limit = kJsonDepthLimit) {
  if (nests_deeper_than(text, depth_limit)) return JsonProblem::too_deep;
  Json value = Json::parse(text, nullptr, false);
  if (value.is_discarded()) return JsonProblem::invalid;
  return std::variant<Json, JsonProblem>(std::in_place_index<0>, std::move(value));
}

// The value, or a discarded value when the text is not JSON or nests too deeply.
template <class Json = nlohmann::json>
Json parse_bounded_json_or_discarded(std::string_view text, int depth_limit = kJsonDepthLimit) {
  auto parsed = parse_bounded_json<Json>(text, depth_limit);
  if (auto* value = std::get_if<0>(&parsed)) return std::move(*value);
  return Json(nlohmann::detail::value_t::discarded);
}

// Serialises a value whose strings came from outside: bytes that are not UTF-8 become U+FFFD
// instead of an exception.
template <class Json>
std::string dump_lenient(const Json& value) {
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace quorl::cloud
