// The command allow-list: the permission manifests resolved into a flat table of admitted
// commands, each for window `main` and content served from the embedded assets only.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorl::shell {

struct Permission {
  std::string identifier;
  std::vector<std::string> allows;
  std::vector<std::string> denies;
};

// A provider's permissions, as the application carries them.
struct Manifest {
  std::string name;
  std::vector<Permission> permissions;
};

struct CommandScope {
  std::vector<std::string> allow;
  std::vector<std::string> deny;
};

struct ResolvedCommand {
  std::string key;
  // Only content served from the embedded assets is admitted; remote pages never are.
  bool local_only = true;
  std::vector<std::string> window_patterns;
  std::optional<int> scope_id;
};

// `*` matches any run of characters, everything else itself.
bool matches_pattern(std::string_view pattern, std::string_view value);

class AllowList {
 public:
  AllowList(std::vector<ResolvedCommand> commands, std::map<int, CommandScope> scopes);

  bool admits(std::string_view key, std::string_view window_label, bool from_embedded_assets) const;
  const ResolvedCommand* find(std::string_view key) const;
  // The scope of an admitted command, if it refers to one.
  const CommandScope* scope_of(std::string_view key) const;
  std::size_t size() const { return commands_.size(); }
  std::vector<std::string> keys() const;

 private:
  std::map<std::string, ResolvedCommand, std::less<>> commands_;
  std::map<int, CommandScope> scopes_;
};

// The application's own manifest (`__app-acl__`).
Manifest application_manifest();

struct OpenerScopeSettings {
  std::string site_pattern;     // an HTTPS pattern ending in "/*"
  std::string privacy_mailto;   // a "mailto:" URL
};

// The grant of this application: 109 commands for window `main`.
AllowList granted_allow_list(const OpenerScopeSettings& opener);

inline constexpr int kOpenerScopeId = 1;
inline constexpr const char* kMainWindow = "main";

}  // namespace quorl::shell
