#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quorl::cloud::files {

// What a signed object address lets its holder do: one method on one object until a time, with
// at most max_bytes sent (uploads) and the content type the object is served with.
struct ObjectGrant {
  std::string method;  // "PUT" or "GET"
  std::string key;
  std::int64_t expires = 0;  // seconds since the epoch
  std::int64_t max_bytes = 0;
  std::string content_type;
};

// The address of a grant below base (which ends with "/"), signed with HMAC-SHA256 over every
// field of the grant, so that none of them can be changed.
std::string sign_object_url(std::string_view base, const ObjectGrant& grant, std::string_view secret);

enum class GrantProblem { malformed, bad_signature, expired, wrong_method };

struct VerifiedGrant {
  std::optional<ObjectGrant> grant;
  GrantProblem problem = GrantProblem::malformed;
};

// Checks an address's path ("/o/KEY") and query against the method used and the time now.
VerifiedGrant verify_object_url(std::string_view method, std::string_view path, std::string_view query,
                                std::string_view secret, std::int64_t now_seconds);

}  // namespace quorl::cloud::files
