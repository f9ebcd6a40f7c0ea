/*
 * Builds a flat table of the commands a page may call and answers lookups against it.
 * granted_allow_list gathers keys from two sources, the application permissions narrowed by
 * resolve and the fixed service grants, and hands them with their scopes to AllowList. A call is
 * then judged by admits from its key, window label and origin, while scope_of separately gives the
 * patterns attached to a command. Nothing alters the table once it is built.
 */
#include "core/allow_list.h"

#include <algorithm>
#include <stdexcept>

namespace quorl::shell {
namespace {

// Grants to the shell's services, by service name. Service commands are addressed
// "plugin:<service>|<command>".
struct ServiceGrant {
  const char* service;
  std::vector<const char*> commands;
};

// These entries go into the table without passing through resolve, so no deny permission removes
// them. They make 102 commands, and the application's seven bring the total to 109.
const std::vector<ServiceGrant>& service_grants() {
  static const std::vector<ServiceGrant> grants = {
      {"app",
       {"bundle_type", "identifier", "name", "register_listener", "remove_listener",
        "supports_multiple_windows", "version", "shell_version"}},
      {"dialog", {"open", "save"}},
      {"event", {"emit", "emit_to", "listen", "unlisten"}},
      {"fs", {"open", "read_file", "write", "write_file"}},
      {"image", {"from_bytes", "from_path", "new", "rgba", "size"}},
      {"menu",
       {"append", "create_default", "get", "insert", "is_checked", "is_enabled", "items", "new",
        "popup", "prepend", "remove", "remove_at", "set_accelerator", "set_as_app_menu",
        "set_as_help_menu_for_nsapp", "set_as_window_menu", "set_as_windows_menu_for_nsapp",
        "set_checked", "set_enabled", "set_icon", "set_text", "text"}},
      {"opener", {"open_url"}},
      {"path",
       {"basename", "dirname", "extname", "is_absolute", "join", "normalize", "resolve",
        "resolve_directory"}},
      {"process", {"restart"}},
      {"resources", {"close"}},
      {"tray",
       {"get_by_id", "new", "remove_by_id", "set_icon", "set_icon_as_template",
        "set_icon_with_as_template", "set_menu", "set_show_menu_on_left_click",
        "set_temp_dir_path", "set_title", "set_tooltip", "set_visible"}},
      {"updater", {"check", "download_and_install"}},
      {"webview",
       {"get_all_webviews", "internal_toggle_devtools", "webview_position", "webview_size"}},
      {"window",
       {"activity_name", "available_monitors", "current_monitor", "cursor_position",
        "get_all_windows", "inner_position", "inner_size", "internal_toggle_maximize",
        "is_always_on_top", "is_closable", "is_decorated", "is_enabled", "is_focused",
        "is_fullscreen", "is_maximizable", "is_maximized", "is_minimizable", "is_minimized",
        "is_resizable", "is_visible", "monitor_from_point", "outer_position", "outer_size",
        "primary_monitor", "scale_factor", "scene_identifier", "theme", "title"}},
  };
  return grants;
}

// Each name must match an identifier in application_manifest, or resolve throws. Together they
// allow two import and five relay commands.
const std::vector<std::string> kGrantedAppPermissions = {"allow-dwg-import", "allow-mcp-relay"};

// The commands a set of granted permissions leaves allowed: a deny wins over any allow.
std::vector<std::string> resolve(const Manifest& manifest,
                                 const std::vector<std::string>& granted) {
  std::vector<std::string> allowed, denied;
  for (const auto& id : granted) {
    auto it = std::find_if(manifest.permissions.begin(), manifest.permissions.end(),
                           [&](const Permission& p) { return p.identifier == id; });
    if (it == manifest.permissions.end())
      throw std::invalid_argument("unknown permission " + id + " in " + manifest.name);
    allowed.insert(allowed.end(), it->allows.begin(), it->allows.end());
    denied.insert(denied.end(), it->denies.begin(), it->denies.end());
  }
  // Runs after all grants are gathered, so a deny also removes commands allowed by a permission
  // listed later.
  std::erase_if(allowed, [&](const std::string& c) {
    return std::find(denied.begin(), denied.end(), c) != denied.end();
  });
  // std::unique drops only neighbouring duplicates, so the sort comes first; duplicates arise when
  // two granted permissions allow the same command.
  std::sort(allowed.begin(), allowed.end());
  allowed.erase(std::unique(allowed.begin(), allowed.end()), allowed.end());
  return allowed;
}

}  // namespace

// The whole value must match, and a star may stand for nothing. With a*c against abcc, the star
// first takes nothing and c fails on b, so the star takes b; c then matches but one character is
// left, so the star takes bc and the last c completes the match.
bool matches_pattern(std::string_view pattern, std::string_view value) {
  // Iterative wildcard match with one backtrack point.
  std::size_t p = 0, v = 0, star = std::string_view::npos, resume = 0;
  while (v < value.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      resume = v;
    } else if (p < pattern.size() && pattern[p] == value[v]) {
      ++p;
      ++v;
    } else if (star != std::string_view::npos) {
      // Only the newest star is retried: giving an earlier one more text could never leave more
      // for the rest of the pattern.
      p = star + 1;
      v = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

AllowList::AllowList(std::vector<ResolvedCommand> commands, std::map<int, CommandScope> scopes)
    : scopes_(std::move(scopes)) {
  for (auto& command : commands) {
    // Copied and not moved out, so the stored command keeps its key. emplace leaves an existing
    // entry alone, so the first of two equal keys wins.
    std::string key = command.key;
    commands_.emplace(std::move(key), std::move(command));
  }
}

// Gives null for an unknown key; otherwise the pointer goes into the map and must not outlive it.
const ResolvedCommand* AllowList::find(std::string_view key) const {
  auto it = commands_.find(key);
  return it == commands_.end() ? nullptr : &it->second;
}

bool AllowList::admits(std::string_view key, std::string_view window_label,
                       bool from_embedded_assets) const {
  const ResolvedCommand* command = find(key);
  if (command == nullptr) return false;
  if (command->local_only && !from_embedded_assets) return false;
  // A command with no window patterns is admitted nowhere. The scope is not looked at here and has
  // to be read through scope_of.
  return std::any_of(command->window_patterns.begin(), command->window_patterns.end(),
                     [&](const std::string& p) { return matches_pattern(p, window_label); });
}

// Null has three causes that the caller cannot tell apart: an unknown key, no scope id, or an id
// with no entry in scopes_.
const CommandScope* AllowList::scope_of(std::string_view key) const {
  const ResolvedCommand* command = find(key);
  if (command == nullptr || !command->scope_id) return nullptr;
  auto it = scopes_.find(*command->scope_id);
  return it == scopes_.end() ? nullptr : &it->second;
}

std::vector<std::string> AllowList::keys() const {
  std::vector<std::string> out;
  for (const auto& [key, command] : commands_) out.push_back(key);
  return out;
}

Manifest application_manifest() {
  Manifest manifest{"__app-acl__", {}};
  auto& p = manifest.permissions;
  p.push_back({"allow-dwg-import", {"dwg_import_local", "dwg_import_cancel"}, {}});
  p.push_back({"allow-dwg-import-cancel", {"dwg_import_cancel"}, {}});
  p.push_back({"allow-dwg-import-local", {"dwg_import_local"}, {}});
  p.push_back({"allow-mcp-relay",
               {"mcp_relay_start", "mcp_relay_set_tokens", "mcp_relay_respond", "mcp_relay_stats",
                "mcp_relay_stop"},
               {}});
  // The permission keeps its hyphens while the command takes underscores: set-tokens gives
  // allow-mcp-relay-set-tokens, which allows mcp_relay_set_tokens.
  for (const char* command : {"respond", "set-tokens", "start", "stats", "stop"}) {
    std::string name = std::string("mcp_relay_") + command;
    std::replace(name.begin(), name.end(), '-', '_');
    p.push_back({std::string("allow-mcp-relay-") + command, {name}, {}});
  }
  // A deny permission takes effect only when it is itself granted, and kGrantedAppPermissions
  // names none of these.
  for (const char* command : {"dwg-import-cancel", "dwg-import-local", "mcp-relay-respond",
                              "mcp-relay-set-tokens", "mcp-relay-start", "mcp-relay-stats",
                              "mcp-relay-stop"}) {
    std::string name = command;
    std::replace(name.begin(), name.end(), '-', '_');
    p.push_back({std::string("deny-") + command, {}, {name}});
  }
  return manifest;
}

AllowList granted_allow_list(const OpenerScopeSettings& opener) {
  std::vector<ResolvedCommand> commands;
  auto add = [&](std::string key, std::optional<int> scope) {
    commands.push_back({std::move(key), true, {kMainWindow}, scope});
  };
  for (auto& name : resolve(application_manifest(), kGrantedAppPermissions)) add(name, std::nullopt);
  for (const auto& grant : service_grants()) {
    for (const char* command : grant.commands) {
      std::string key = std::string("plugin:") + grant.service + "|" + command;
      // Only plugin:opener|open_url gets a scope; its id must be the one filled in scopes below,
      // or scope_of returns null.
      const bool scoped = std::string_view(grant.service) == "opener";
      add(std::move(key), scoped ? std::optional<int>(kOpenerScopeId) : std::nullopt);
    }
  }
  std::map<int, CommandScope> scopes;
  scopes[kOpenerScopeId] = CommandScope{{opener.site_pattern, opener.privacy_mailto}, {}};
  return AllowList(std::move(commands), std::move(scopes));
}

}  // namespace quorl::shell
