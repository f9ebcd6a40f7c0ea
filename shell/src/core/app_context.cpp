#include "core/app_context.h"

#include <sodium.h>

namespace quorl::shell {
namespace {

constexpr std::size_t kPublicKeyTextLength = 152;

std::optional<std::string> base64_decode(const std::string& text) {
  std::string out(text.size(), '\0');
  std::size_t length = 0;
  if (sodium_base642bin(reinterpret_cast<unsigned char*>(out.data()), out.size(), text.c_str(),
                        text.size(), nullptr, &length, nullptr,
                        sodium_base64_VARIANT_ORIGINAL) != 0)
    return std::nullopt;
  out.resize(length);
  return out;
}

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
  if (endpoint.rfind("https://", 0) != 0) return "the update endpoint must use HTTPS";
  if (endpoint.size() <= suffix.size() ||
      endpoint.compare(endpoint.size() - suffix.size(), suffix.size(), suffix) != 0)
    return "the update endpoint's path must be " + suffix;
  return {};
}

}  // namespace

std::string minisign_public_key_problem(const std::string& base64_key_file) {
  if (base64_key_file.size() != kPublicKeyTextLength)
    return "the update public key must be " + std::to_string(kPublicKeyTextLength) +
           " characters of Base64";
  auto file = base64_decode(base64_key_file);
  if (!file) return "the update public key is not Base64";
  const auto newline = file->find('\n');
  if (newline == std::string::npos || file->rfind("untrusted comment:", 0) != 0)
    return "the update public key has no comment line";
  std::string key_line = file->substr(newline + 1);
  while (!key_line.empty() && (key_line.back() == '\n' || key_line.back() == '\r'))
    key_line.pop_back();
  auto key = base64_decode(key_line);
  if (!key || key->size() != 42 || key->compare(0, 2, "Ed") != 0)
    return "the update public key line is not a minisign Ed25519 key";
  return {};
}

ContextOrError build_app_context(const BuildSettings& settings,
                                 std::span<const AssetEntry> assets) {
  if (sodium_init() < 0) return std::string("the cryptography library could not start");
  if (settings.identifier.empty()) return std::string("the application identifier is empty");
  if (auto problem = feed_problem(settings.update_endpoint); !problem.empty()) return problem;
  if (auto problem = minisign_public_key_problem(settings.update_public_key); !problem.empty())
    return problem;
  if (settings.site_pattern.rfind("https://", 0) != 0 || !settings.site_pattern.ends_with("/*"))
    return std::string("the site pattern must be an HTTPS pattern ending in /*");
  if (settings.privacy_mailto.rfind("mailto:", 0) != 0)
    return std::string("the privacy contact must be a mailto: address");

  AssetTable table(assets);
  if (!table.contains("/index.html")) return std::string("the embedded assets have no /index.html");

  return std::make_unique<AppContext>(
      PackageInfo{"Quorl", "1.2.4", settings.identifier, "Quorl — desktop shell"},
      std::vector<WindowSettings>{main_window()},
      UpdateFeedSettings{{settings.update_endpoint}, settings.update_public_key},
      granted_allow_list({settings.site_pattern, settings.privacy_mailto}), std::move(table),
      false);
}

}  // namespace quorl::shell
