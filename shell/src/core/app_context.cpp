/*
 * Turns the build's settings into an AppContext, or into a text saying why that is impossible.
 * build_app_context checks the settings one after another and returns the first problem found, so
 * the context is assembled only when all checks have passed. The checking helpers report a problem
 * as a string, an empty one meaning that the value is acceptable.
 */
#include "core/app_context.h"

#include <sodium.h>

#include "core/updates/minisign.h"

namespace quorl::shell {
namespace {

constexpr std::size_t kPublicKeyTextLength = 152;

WindowSettings main_window() {
  WindowSettings w;
  w.label = kMainWindow;
  w.page = "index.html";
  w.title = "Quorl";
  w.inner_width = 1440;
  w.inner_height = 900;
  w.min_inner_width = 1024;
  w.min_inner_height = 700;
  return w;
}

std::string feed_problem(const std::string& endpoint) {
  const std::string suffix = "/latest.json";
  // Plain HTTP only on this machine's loopback, where a local feed stands in for the release
  // server; packages are verified by their signatures either way.
  const bool loopback = endpoint.rfind("http://127.0.0.1:", 0) == 0 || endpoint.rfind("http://localhost:", 0) == 0;
  // Both loopback prefixes end in a colon, so plain HTTP needs an explicit port: localhost:8080 is
  // accepted, localhost alone is not.
  if (endpoint.rfind("https://", 0) != 0 && !loopback) return "the update endpoint must use HTTPS";
  // The size test comes first because the subtraction after it would wrap around for an endpoint
  // shorter than the suffix.
  if (endpoint.size() <= suffix.size() ||
      endpoint.compare(endpoint.size() - suffix.size(), suffix.size(), suffix) != 0)
    return "the update endpoint's path must be " + suffix;
  return {};
}

}  // namespace

// The length is checked before parsing; 152 Base64 characters hold at most 114 bytes.
std::string minisign_public_key_problem(const std::string& base64_key_file) {
  if (base64_key_file.size() != kPublicKeyTextLength)
    return "the update public key must be " + std::to_string(kPublicKeyTextLength) + " characters of Base64";
  auto parsed = updates::parse_public_key(base64_key_file);
  if (auto* problem = std::get_if<std::string>(&parsed)) return *problem;
  return {};
}

ContextOrError build_app_context(const BuildSettings& settings,
                                 std::span<const AssetEntry> assets) {
  // sodium_init returns 1 when the library is already initialised, so only a negative result is a
  // failure.
  if (sodium_init() < 0) return std::string("the cryptography library could not start");
  if (settings.identifier.empty()) return std::string("the application identifier is empty");
  if (settings.version.empty()) return std::string("the application version is empty");
  if (auto problem = feed_problem(settings.update_endpoint); !problem.empty()) return problem;
  if (auto problem = minisign_public_key_problem(settings.update_public_key); !problem.empty())
    return problem;
  if (settings.site_pattern.rfind("https://", 0) != 0 || !settings.site_pattern.ends_with("/*"))
    return std::string("the site pattern must be an HTTPS pattern ending in /*");
  if (settings.privacy_mailto.rfind("mailto:", 0) != 0)
    return std::string("the privacy contact must be a mailto: address");

  if (settings.window_icon_rgba.size() != kWindowIconBytes)
    return std::string("the default window icon must be a 32 × 32 RGBA image");

  AssetTable table(assets);
  if (!table.contains("/index.html")) return std::string("the embedded assets have no /index.html");

  // The icon bytes are copied, so the span in settings need not outlive this call. The table is
  // moved, so its check for the page has to come before.
  return std::make_unique<AppContext>(
      PackageInfo{"Quorl", settings.version, settings.identifier, "Quorl — desktop shell"},
      std::vector<WindowSettings>{main_window()},
      UpdateFeedSettings{{settings.update_endpoint}, settings.update_public_key},
      granted_allow_list({settings.site_pattern, settings.privacy_mailto}), std::move(table),
      std::vector<std::uint8_t>(settings.window_icon_rgba.begin(), settings.window_icon_rgba.end()),
      false);
}

}  // namespace quorl::shell
