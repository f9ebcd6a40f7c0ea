// The application context: the fixed description of the application the host is built from.
// It is made once at start-up and never changes afterwards.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "core/allow_list.h"
#include "core/asset_table.h"

namespace quorl::shell {

struct PackageInfo {
  std::string product_name;
  std::string version;
  std::string identifier;
  std::string description;
};

struct WindowSettings {
  std::string label;
  bool create_at_start = true;
  std::string page;  // served from the embedded assets
  std::string title;
  int inner_width = 0;
  int inner_height = 0;
  int min_inner_width = 0;
  int min_inner_height = 0;
  bool resizable = true, maximizable = true, minimizable = true, closable = true;
  bool fullscreen = false, maximized = false;
  bool visible = true, focused = true, decorations = true;
  bool always_on_top = false;
  // File drops reach the page as web drag events.
  bool shell_drag_drop_handler = false;
  // Timers and workers keep their rate while the window is hidden.
  bool background_throttling = false;
  bool zoom_hotkeys = false;
  bool incognito = false;
};

struct UpdateFeedSettings {
  std::vector<std::string> endpoints;
  // Base64 of a minisign public-key file.
  std::string public_key;
};

// Values the build supplies: the deployment's own addresses and keys.
struct BuildSettings {
  std::string identifier;
  std::string site_pattern;
  std::string privacy_mailto;
  std::string update_endpoint;
  std::string update_public_key;
  // The release this build is; the updater offers only newer ones.
  std::string version = "1.2.4";
  // The window's default icon: 32 × 32 pixels, 8-bit RGBA, rows from the top.
  std::span<const std::uint8_t> window_icon_rgba;
};

inline constexpr int kWindowIconSide = 32;
inline constexpr std::size_t kWindowIconBytes = kWindowIconSide * kWindowIconSide * 4;

struct AppContext {
  PackageInfo package;
  std::vector<WindowSettings> windows;
  UpdateFeedSettings updates;
  AllowList allow_list;
  AssetTable assets;
  std::vector<std::uint8_t> window_icon_rgba;  // kWindowIconSide square
  // The page carries its own policy; the host adds no header of its own.
  bool add_csp_header = false;
};

using ContextOrError = std::variant<std::unique_ptr<AppContext>, std::string>;

// Fails with a reason when a build setting is malformed.
ContextOrError build_app_context(const BuildSettings& settings,
                                 std::span<const AssetEntry> assets);

// Checks the Base64 text of a minisign public-key file: a comment line, then a key line that
// holds "Ed", an 8-byte key id and a 32-byte Ed25519 key. Empty when it is well formed.
std::string minisign_public_key_problem(const std::string& base64_key_file);

}  // namespace quorl::shell
