/*
 * Reads the feed's JSON into a Release and orders version strings. parse_release checks the fields
 * in turn and returns the first reason it finds against them; notes and date may be missing, while
 * version, platform entry, address and signature may not. The signature is only decoded from
 * Base64 here, not verified.
 */
#include "core/updates/release_feed.h"

#include <charconv>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/updates/minisign.h"

namespace quorl::shell::updates {
namespace {

std::string invalid(const std::string& why) { return "could not fetch a valid release JSON from the update feed: " + why; }

bool is_http_url(const std::string& url) { return url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0; }

// Splits at dots and hyphens alike, so "1.2.4-beta.1" gives 1, 2, 4, beta, 1. There is at least
// one part, even for an empty text.
std::vector<std::string> version_parts(const std::string& version) {
  std::vector<std::string> parts(1);
  for (char c : version) {
    if (c == '.' || c == '-')
      parts.emplace_back();
    else
      parts.back().push_back(c);
  }
  return parts;
}

std::uint64_t numeric_part(const std::vector<std::string>& parts, std::size_t i) {
  if (i >= parts.size()) return 0;
  std::uint64_t value = 0;
  const auto& text = parts[i];
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole part must be digits that fit 64 bits: "4rc" stops at the "r" and counts as 0, as
  // does a number that overflows.
  return error == std::errc() && end == text.data() + text.size() && !text.empty() ? value : 0;
}

}  // namespace

int compare_versions(const std::string& a, const std::string& b) {
  const auto left = version_parts(a), right = version_parts(b);
  for (std::size_t i = 0; i < 3; ++i) {
    const auto x = numeric_part(left, i), y = numeric_part(right, i);
    if (x != y) return x < y ? -1 : 1;
  }
  // A fourth part marks a suffix. Suffixes are not compared with each other, so 1.2.4-beta.1 and
  // 1.2.4-beta.2 give 0.
  const bool left_suffix = left.size() > 3, right_suffix = right.size() > 3;
  if (left_suffix == right_suffix) return 0;
  return left_suffix ? -1 : 1;
}

std::variant<Release, std::string> parse_release(const std::string& body) {
  // The false turns exceptions off; bad JSON comes back as a discarded value instead.
  const auto json = nlohmann::json::parse(body, nullptr, false);
  if (json.is_discarded() || !json.is_object()) return invalid("the answer is not a JSON object");
  Release release;
  // Gives a pointer into the parsed JSON, valid as long as that lives, or null when the member is
  // missing or not a string. A "notes" of null is thus treated as absent.
  auto text = [&](const nlohmann::json& object, const char* name) -> const std::string* {
    auto it = object.find(name);
    return it != object.end() && it->is_string() ? it->get_ptr<const std::string*>() : nullptr;
  };
  const auto* version = text(json, "version");
  if (version == nullptr || version->empty()) return invalid("no version");
  release.version = *version;
  if (const auto* notes = text(json, "notes")) release.notes = *notes;
  if (const auto* date = text(json, "pub_date")) release.pub_date = *date;
  auto platforms = json.find("platforms");
  if (platforms == json.end() || !platforms->is_object()) return invalid("no platforms");
  auto platform = platforms->find(kPlatformKey);
  if (platform == platforms->end() || !platform->is_object())
    return invalid(std::string("no package for ") + kPlatformKey);
  const auto* url = text(*platform, "url");
  if (url == nullptr || !is_http_url(*url)) return invalid("the package has no HTTP(S) address");
  release.package_url = *url;
  const auto* signature = text(*platform, "signature");
  // The signature failures skip the invalid() wording, so their text speaks of the signature and
  // not of the feed.
  if (signature == nullptr || signature->empty()) return std::string("the update has no signature");
  auto decoded = base64_decode(*signature);
  if (!decoded) return std::string("the update signature is not Base64");
  release.signature_text = std::move(*decoded);
  return release;
}

}  // namespace quorl::shell::updates
