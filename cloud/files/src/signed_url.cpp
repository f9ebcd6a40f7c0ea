/*
 * Writes an object grant into a signed address and reads it back. Both directions build the same
 * signing input, so a change to its fields or their order makes addresses already handed out fail.
 * Verifying goes from form to signature to method and time, and a grant is returned only when all
 * of these pass.
 */
#include "signed_url.h"

#include <charconv>
#include <map>

#include <openssl/crypto.h>

#include "auth/jwt.h"
#include "core/base64url.h"
#include "object_store.h"
#include "rest/query_parser.h"

namespace quorl::cloud::files {
namespace {

constexpr std::string_view kObjectPath = "/o/";

// Every field, in a fixed order and separated by a character none of them can hold.
std::string signing_input(const ObjectGrant& grant) {
  return grant.method + "\n" + grant.key + "\n" + std::to_string(grant.expires) + "\n" +
         std::to_string(grant.max_bytes) + "\n" + grant.content_type;
}

std::optional<std::int64_t> parse_int64(const std::string& text) {
  std::int64_t value = 0;
  // The end check refuses trailing characters such as "12x", and a number too large for 64 bits
  // sets ec. "-5" parses but is refused as negative.
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
  return value;
}

}  // namespace

std::string sign_object_url(std::string_view base, const ObjectGrant& grant, std::string_view secret) {
  // The base ends with a slash, so the leading one of "/o/" is dropped. The content type is
  // encoded because it can hold characters such as / and + that a query may treat specially.
  return std::string(base) + std::string(kObjectPath.substr(1)) + grant.key + "?m=" + grant.method +
         "&e=" + std::to_string(grant.expires) + "&n=" + std::to_string(grant.max_bytes) +
         "&t=" + base64url_encode(grant.content_type) + "&s=" + base64url_encode(hmac_sha256(secret, signing_input(grant)));
}

VerifiedGrant verify_object_url(std::string_view method, std::string_view path, std::string_view query,
                                std::string_view secret, std::int64_t now_seconds) {
  // The problem starts as malformed, so the early returns below need not set it.
  VerifiedGrant result;
  if (path.rfind(kObjectPath, 0) != 0) return result;
  ObjectGrant grant;
  grant.key = std::string(path.substr(kObjectPath.size()));
  if (!ObjectStore::valid_key(grant.key)) return result;

  const auto pairs = rest::split_query_string(query);
  if (!std::holds_alternative<std::vector<std::pair<std::string, std::string>>>(pairs)) return result;
  std::map<std::string, std::string> fields;
  for (const auto& [name, value] : std::get<0>(pairs)) {
    if (!fields.emplace(name, value).second) return result;  // a field given twice is never ambiguous
  }
  const auto field = [&](const char* name) -> const std::string* {
    const auto it = fields.find(name);
    return it == fields.end() ? nullptr : &it->second;
  };
  const std::string* m = field("m");
  const std::string* e = field("e");
  const std::string* n = field("n");
  const std::string* t = field("t");
  const std::string* s = field("s");
  // An extra field is refused as well, since the signature would not cover it.
  if (!m || !e || !n || !t || !s || fields.size() != 5) return result;
  const auto expires = parse_int64(*e);
  const auto max_bytes = parse_int64(*n);
  const auto content_type = base64url_decode(*t);
  const auto signature = base64url_decode(*s);
  if (!expires || !max_bytes || !content_type || !signature) return result;
  grant.method = *m;
  grant.expires = *expires;
  grant.max_bytes = *max_bytes;
  grant.content_type = *content_type;

  const std::string expected = hmac_sha256(secret, signing_input(grant));
  // CRYPTO_memcmp takes the same time wherever the bytes differ, but it needs equal lengths, hence
  // the size test first.
  if (signature->size() != expected.size() || CRYPTO_memcmp(signature->data(), expected.data(), expected.size()) != 0) {
    result.problem = GrantProblem::bad_signature;
    return result;
  }
  // Checked after the signature, so wrong_method and expired are reported only for addresses
  // signed with this secret.
  if (grant.method != method) {
    result.problem = GrantProblem::wrong_method;
    return result;
  }
  // The expiry second itself is too late: with expires at 1000, 999 passes and 1000 does not.
  if (grant.expires <= now_seconds) {
    result.problem = GrantProblem::expired;
    return result;
  }
  result.grant = std::move(grant);
  return result;
}

}  // namespace quorl::cloud::files
