#include "core/invocation.h"

namespace quorl::shell {

const nlohmann::json& Invocation::args() const {
  static const nlohmann::json kNoArgs = nlohmann::json::object();
  // Arguments left out read as no arguments: services look members up in an object.
  if (const auto* json = std::get_if<nlohmann::json>(&body); json && json->is_object()) return *json;
  return kNoArgs;
}

const std::string* Invocation::header(const std::string& lower_name) const {
  auto it = headers.find(lower_name);
  return it == headers.end() ? nullptr : &it->second;
}

}  // namespace quorl::shell
