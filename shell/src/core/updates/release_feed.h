// The update feed's answer at /latest.json: the newest release, its notes and, for this platform,
// where its package lies and the package's signature file.
//
//   {"version": "1.2.4", "notes": "...", "pub_date": "2026-03-01T10:00:00Z",
//    "platforms": {"linux-x86_64": {"url": "https://…/quorl-1.2.4-linux-x86_64.tar.gz",
//                                   "signature": "<Base64 of the .minisig file>"}}}
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <variant>

namespace quorl::shell::updates {

inline constexpr const char* kPlatformKey = "linux-x86_64";
// A release description is small; a larger answer is not one.
inline constexpr std::size_t kMaxFeedBytes = 1 << 20;

struct Release {
  std::string version;
  std::string notes;                    // may be empty
  std::optional<std::string> pub_date;  // ISO-8601, when the feed gives one
  std::string package_url;
  std::string signature_text;           // the signature file, decoded from Base64
};

// The release, or why the answer is not a usable release description.
std::variant<Release, std::string> parse_release(const std::string& body);

// -1, 0 or 1: numeric major, minor and patch; a version with a suffix (1.2.4-beta.1) comes before
// the same version without one. Missing or non-numeric parts count as 0.
int compare_versions(const std::string& a, const std::string& b);

}  // namespace quorl::shell::updates
