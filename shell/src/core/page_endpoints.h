// The addresses the page is told before it starts: the backend and file service that ./run
// started beside this host, named in the environment (QUORL_PAGE_BACKEND_URL,
// QUORL_PAGE_PUBLISHABLE_KEY, QUORL_PAGE_FILES_URL, QUORL_PAGE_OBJECTS_URL, as the web server of
// `./run web` takes them). The host answers the page's /quorl-endpoints.js with them, so that the
// embedded build talks to that backend whatever ports it runs on; without any, the build's own
// file answers and the page keeps its built-in addresses.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorl::shell {

inline constexpr std::string_view kPageEndpointsPath = "/quorl-endpoints.js";

// Reads one environment variable; nullptr when it is not set.
using EnvironmentLookup = std::function<const char*(const char*)>;

struct PageEndpoints {
  // The script for kPageEndpointsPath; nullopt when the environment names no address.
  std::optional<std::string> script;
  // Variables left out because their value is no http(s) address (or, for the key, no one word).
  std::vector<std::string> refused;
};

PageEndpoints page_endpoints_from(const EnvironmentLookup& lookup);

}  // namespace quorl::shell
