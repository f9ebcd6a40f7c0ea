// The resolved allow-list: 109 commands for window `main`, local content only, with scopes.
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include <nlohmann/json.hpp>

#include "core/allow_list.h"
#include "core/services/opener_service.h"

namespace quorl::shell {
namespace {

const OpenerScopeSettings kOpener{"https://quorl.example/*", "mailto:privacy@quorl.example"};

// Cuts the provider out of a key: in `plugin:fs|read_file` the prefix takes 7 characters and the
// bar stands at 9, so the 2 characters from 7 give `fs`. A key without the prefix counts as the
// application's own.
std::string provider_of(const std::string& key) {
  if (!key.starts_with("plugin:")) return "application";
  return key.substr(7, key.find('|') - 7);
}

TEST(AllowList, GrantsExactly109CommandsByProvider) {
  const auto list = granted_allow_list(kOpener);
  std::map<std::string, int> per_provider;
  for (const auto& key : list.keys()) ++per_provider[provider_of(key)];
  const std::map<std::string, int> expected = {
      {"application", 7}, {"app", 8},     {"dialog", 2},  {"event", 4},      {"fs", 4},
      {"image", 5},       {"menu", 22},   {"opener", 1},  {"path", 8},       {"process", 1},
      {"resources", 1},   {"tray", 12},   {"updater", 2}, {"webview", 4},    {"window", 28}};
  // Comparing whole maps also catches a provider that is not expected at all, which looking up the
  // expected names one by one would miss. The expected counts add up to the 109 checked next.
  EXPECT_EQ(per_provider, expected);
  EXPECT_EQ(list.size(), 109u);
  for (const auto& key : list.keys()) {
    const auto* command = list.find(key);
    EXPECT_TRUE(command->local_only) << key;
    EXPECT_EQ(command->window_patterns, std::vector<std::string>{"main"}) << key;
  }
}

TEST(AllowList, AdmitsGrantedCommandsOnlyForMainAndLocalContent) {
  const auto list = granted_allow_list(kOpener);
  struct Case {
    const char* key;
    const char* window;
    bool local;
    bool admitted;
  };
  // The refused `plugin:fs|read_file` rows each change one thing from the admitted row: the
  // content is remote, the label is longer, or the label is empty. `main2` shows that the pattern
  // `main` has to match the whole label. The rows after them name commands that are not granted
  // even to local content in `main`, and the last shows that keys are case-sensitive.
  for (const Case& c : {
           Case{"dwg_import_local", "main", true, true},
           Case{"mcp_relay_start", "main", true, true},
           Case{"plugin:fs|read_file", "main", true, true},
           Case{"plugin:tray|set_title", "main", true, true},
           Case{"plugin:window|title", "main", true, true},
           Case{"plugin:fs|read_file", "main", false, false},
           Case{"plugin:fs|read_file", "main2", true, false},
           Case{"plugin:fs|read_file", "", true, false},
           Case{"plugin:dialog|message", "main", true, false},
           Case{"plugin:dialog|ask", "main", true, false},
           Case{"plugin:dialog|confirm", "main", true, false},
           Case{"plugin:fs|remove", "main", true, false},
           Case{"plugin:opener|open_path", "main", true, false},
           Case{"plugin:opener|reveal_item_in_dir", "main", true, false},
           Case{"plugin:process|exit", "main", true, false},
           Case{"plugin:updater|download", "main", true, false},
           Case{"plugin:updater|install", "main", true, false},
           Case{"plugin:log|log", "main", true, false},
           Case{"plugin:window|set_title", "main", true, false},
           Case{"DWG_IMPORT_LOCAL", "main", true, false},
       }) {
    EXPECT_EQ(list.admits(c.key, c.window, c.local), c.admitted)
        << c.key << " from " << c.window << (c.local ? " (local)" : " (remote)");
  }
}

TEST(AllowList, TheApplicationManifestResolvesToItsSevenCommands) {
  const auto manifest = application_manifest();
  EXPECT_EQ(manifest.name, "__app-acl__");
  ASSERT_EQ(manifest.permissions.size(), 16u);
  int denies = 0;
  for (const auto& permission : manifest.permissions) {
    if (permission.identifier.starts_with("deny-")) {
      ++denies;
      ASSERT_EQ(permission.denies.size(), 1u);
      // A deny permission has to name the command it is called after: `deny-dwg-import-local`
      // loses its first 5 characters and turns its dashes into underscores, giving
      // `dwg_import_local`.
      auto expected = permission.identifier.substr(5);
      std::replace(expected.begin(), expected.end(), '-', '_');
      EXPECT_EQ(permission.denies.front(), expected);
    }
  }
  // Guards the loop above, which would check nothing if no identifier began with `deny-`.
  EXPECT_EQ(denies, 7);
  const auto list = granted_allow_list(kOpener);
  // The application's keys carry no `plugin:` prefix, so they are looked up by the bare command
  // name. Together with the count of 7 in the provider test, finding these seven means there are
  // no others.
  for (const char* command : {"dwg_import_cancel", "dwg_import_local", "mcp_relay_respond",
                              "mcp_relay_set_tokens", "mcp_relay_start", "mcp_relay_stats",
                              "mcp_relay_stop"})
    EXPECT_NE(list.find(command), nullptr) << command;
}

TEST(AllowList, OnlyTheOpenerCarriesAScope) {
  const auto list = granted_allow_list(kOpener);
  for (const auto& key : list.keys()) {
    const auto* scope = list.scope_of(key);
    // Both directions matter: the opener must have exactly these two patterns, in this order, and
    // a scope turning up on another command fails as well.
    if (key == "plugin:opener|open_url") {
      ASSERT_NE(scope, nullptr);
      EXPECT_EQ(scope->allow, (std::vector<std::string>{kOpener.site_pattern, kOpener.privacy_mailto}));
    } else {
      EXPECT_EQ(scope, nullptr) << key;
    }
  }
}

// The front end's own check of external links reads the same table, so both sides agree.
TEST(OpenerScope, OpensOnlyTheSiteAndTheExactPrivacyAddress) {
  std::ifstream file(QUORL_EXTERNAL_URL_CASES);
  ASSERT_TRUE(file) << QUORL_EXTERNAL_URL_CASES;
  const auto table = nlohmann::json::parse(file);
  const OpenerScopeSettings settings{table.at("siteOrigin").get<std::string>() + "/*", table.at("privacyMailto").get<std::string>()};
  const auto list = granted_allow_list(settings);
  const auto& scope = *list.scope_of("plugin:opener|open_url");
  // A table that lost its cases would let the loop below pass without checking a single URL.
  ASSERT_GT(table.at("cases").size(), 10u);
  for (const auto& c : table.at("cases")) {
    const auto url = c.at("url").get<std::string>();
    EXPECT_EQ(opener_scope_permits(scope, url), c.at("approved").get<bool>()) << url;
  }
}

TEST(PatternMatch, StarMatchesAnyRunIncludingNone) {
  EXPECT_TRUE(matches_pattern("main", "main"));
  EXPECT_FALSE(matches_pattern("main", "mainx"));
  // The first star takes `b` and the second `d`. A pattern must also reach the end of the text:
  // `a*c` fails on `abd` because nothing is left to match the `c`.
  EXPECT_TRUE(matches_pattern("a*c*e", "abcde"));
  EXPECT_TRUE(matches_pattern("a*", "a"));
  EXPECT_FALSE(matches_pattern("a*c", "abd"));
  EXPECT_TRUE(matches_pattern("*", ""));
}

}  // namespace
}  // namespace quorl::shell
