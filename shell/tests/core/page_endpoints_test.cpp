// What the page is told about its backend, from the environment ./run gives the host.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/page_endpoints.h"

namespace quorl::shell {
namespace {

// Checks the script line that page_endpoints_from builds for the page and the list of variables it
// refuses. A map takes the place of the process environment through a lookup that gives null for
// an unset name, so the tests do not depend on the machine they run on. The map is gone by the
// time a test reads the result, so the result has to own its strings.
PageEndpoints from(const std::map<std::string, std::string>& environment) {
  return page_endpoints_from([&](const char* name) -> const char* {
    auto found = environment.find(name);
    return found == environment.end() ? nullptr : found->second.c_str();
  });
}

TEST(PageEndpoints, NamesTheRunsBackendAndFileService) {
  const auto endpoints = from({{"QUORL_PAGE_BACKEND_URL", "http://127.0.0.1:41001/"},
                               {"QUORL_PAGE_PUBLISHABLE_KEY", "sb_publishable_other"},
                               {"QUORL_PAGE_FILES_URL", "http://127.0.0.1:41002/"},
                               {"QUORL_PAGE_OBJECTS_URL", "http://127.0.0.1:41003/"},
                               {"HOME", "/root"}});
  ASSERT_TRUE(endpoints.script);
  // The text is compared whole, with its keys in alphabetical order and the closing newline. HOME
  // is set as well and must not show up in it.
  EXPECT_EQ(*endpoints.script,
            "window.__QUORL_ENDPOINTS__ = {\"fileServiceUrl\":\"http://127.0.0.1:41002/\","
            "\"objectStorageUrl\":\"http://127.0.0.1:41003/\",\"publishableKey\":\"sb_publishable_other\","
            "\"url\":\"http://127.0.0.1:41001/\"};\n");
  EXPECT_TRUE(endpoints.refused.empty());
}

TEST(PageEndpoints, NothingSetLeavesTheBuildsOwnFile) {
  // An empty value counts as not set: it gives no script, and it is not listed as refused either.
  const auto endpoints = from({{"QUORL_PAGE_BACKEND_URL", ""}});
  EXPECT_FALSE(endpoints.script);
  EXPECT_TRUE(endpoints.refused.empty());
}

TEST(PageEndpoints, RefusesWhatIsNoAddressAndKeepsTheRest) {
  // Each value is judged alone: two have a scheme other than http and the key contains a space, so
  // only the fourth reaches the script.
  const auto endpoints = from({{"QUORL_PAGE_BACKEND_URL", "javascript:alert(1)"},
                               {"QUORL_PAGE_PUBLISHABLE_KEY", "two words"},
                               {"QUORL_PAGE_FILES_URL", "file:///etc/passwd"},
                               {"QUORL_PAGE_OBJECTS_URL", "http://127.0.0.1:41003/"}});
  ASSERT_TRUE(endpoints.script);
  EXPECT_EQ(*endpoints.script, "window.__QUORL_ENDPOINTS__ = {\"objectStorageUrl\":\"http://127.0.0.1:41003/\"};\n");
  // The list holds the variables' names, not their values.
  EXPECT_EQ(endpoints.refused,
            (std::vector<std::string>{"QUORL_PAGE_BACKEND_URL", "QUORL_PAGE_PUBLISHABLE_KEY", "QUORL_PAGE_FILES_URL"}));
}

}  // namespace
}  // namespace quorl::shell
