/*
 * Signs and verifies three-part tokens, both through hmac_sha256 over the encoded header and
 * payload joined by a dot. Verification goes from shape to header, signature and finally claims,
 * and stops at the first problem, so claims are parsed only once the signature has matched. The
 * caller supplies the clock in seconds.
 */
#include "auth/jwt.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include "core/base64url.h"
#include "core/bounded_json.h"

namespace quorl::cloud {
namespace {

const std::string& header_segment() {
  // The header is the same for every token, so it is encoded once, on first use.
  static const std::string segment = base64url_encode(R"({"alg":"HS256","typ":"JWT"})");
  return segment;
}

}  // namespace

std::string hmac_sha256(std::string_view secret, std::string_view data) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  HMAC(EVP_sha256(), secret.data(), static_cast<int>(secret.size()),
       reinterpret_cast<const unsigned char*>(data.data()), data.size(), digest, &length);
  // The digest is raw bytes and may contain NUL, hence the explicit length.
  return std::string(reinterpret_cast<const char*>(digest), length);
}

std::string sign_jwt(const nlohmann::json& claims, std::string_view secret) {
  std::string signing_input = header_segment() + "." + base64url_encode(claims.dump());
  return signing_input + "." + base64url_encode(hmac_sha256(secret, signing_input));
}

std::variant<nlohmann::json, JwtProblem> verify_jwt(std::string_view token, std::string_view secret,
                                                    std::int64_t now_seconds) {
  const auto first = token.find('.');
  // A missing first dot passes npos on, so one test below covers too few dots. A third dot is
  // refused as well.
  const auto second = first == std::string_view::npos ? first : token.find('.', first + 1);
  if (second == std::string_view::npos || token.find('.', second + 1) != std::string_view::npos) {
    return JwtProblem::malformed;
  }
  const auto header_text = base64url_decode(token.substr(0, first));
  const auto payload_text = base64url_decode(token.substr(first + 1, second - first - 1));
  const auto signature = base64url_decode(token.substr(second + 1));
  if (!header_text || !payload_text || !signature) return JwtProblem::malformed;

  const auto header = parse_bounded_json_or_discarded(*header_text);
  // Only HS256: accepting the algorithm the token names would let "none" through.
  if (!header.is_object() || header.value("alg", "") != "HS256") return JwtProblem::malformed;

  // The MAC covers the text as received, not a re-serialised form, so key order or spacing in the
  // JSON cannot change the result.
  const std::string expected = hmac_sha256(secret, token.substr(0, second));
  // Sizes are compared first because the comparison reads expected.size() bytes from both sides.
  if (signature->size() != expected.size() ||
      CRYPTO_memcmp(signature->data(), expected.data(), expected.size()) != 0) {
    return JwtProblem::bad_signature;
  }
  auto claims = parse_bounded_json_or_discarded(*payload_text);
  if (!claims.is_object()) return JwtProblem::malformed;
  const auto exp = claims.find("exp");
  if (exp != claims.end()) {
    if (!exp->is_number()) return JwtProblem::malformed;
    // The expiry second itself is already too late: with exp 1000, a token passes at 999 and is
    // expired at 1000. A token without exp skips this test.
    if (exp->get<double>() <= static_cast<double>(now_seconds)) return JwtProblem::expired;
  }
  return claims;
}

}  // namespace quorl::cloud
