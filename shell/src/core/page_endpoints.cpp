/*
 * Turns environment variables into a script that assigns one object to a global of the page. Each
 * variable in the table is skipped when unset or empty, refused when malformed, and otherwise
 * added under the name the page reads. With no accepted value the script stays unset.
 */
#include "core/page_endpoints.h"

#include <nlohmann/json.hpp>

#include <regex>

namespace quorl::shell {
namespace {

struct Field {
  const char* variable;
  const char* name;  // as the page reads it
  bool is_address;
};

constexpr Field kFields[] = {
    {"QUORL_PAGE_BACKEND_URL", "url", true},
    {"QUORL_PAGE_PUBLISHABLE_KEY", "publishableKey", false},
    {"QUORL_PAGE_FILES_URL", "fileServiceUrl", true},
    {"QUORL_PAGE_OBJECTS_URL", "objectStorageUrl", true},
};

bool acceptable(const Field& field, const std::string& value) {
  // After the host and port only a '/' may start the rest, so a host followed directly by '?' is
  // refused. Spaces fail both patterns.
  static const std::regex address(R"(^https?://[A-Za-z0-9.\-\[\]:]+(/[\x21-\x7e]*)?$)");
  static const std::regex word(R"(^[\x21-\x7e]+$)");
  return std::regex_match(value, field.is_address ? address : word);
}

}  // namespace

PageEndpoints page_endpoints_from(const EnvironmentLookup& lookup) {
  PageEndpoints endpoints;
  nlohmann::json fields = nlohmann::json::object();
  for (const Field& field : kFields) {
    const char* value = lookup(field.variable);
    if (value == nullptr || *value == '\0') continue;
    if (!acceptable(field, value)) {
      // Only the variable's name is recorded, not the refused value.
      endpoints.refused.emplace_back(field.variable);
      continue;
    }
    fields[field.name] = value;
  }
  if (!fields.empty()) {
    // Escaped as JSON, which is also a JavaScript expression: no value can end the statement.
    endpoints.script = "window.__QUORL_ENDPOINTS__ = " + fields.dump(-1, ' ', true) + ";\n";
  }
  return endpoints;
}

}  // namespace quorl::shell
