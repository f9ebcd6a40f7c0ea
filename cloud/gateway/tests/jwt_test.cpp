/*
 * Covers the base64url codec and, on top of it, signing and verifying JWTs. verify_jwt returns
 * either the claims or a JwtProblem, and takes the current time as an argument, so the tests
 * choose the moment of expiry. Bad tokens are made by cutting a good one at its dots and joining
 * the parts with forged ones.
 */
#include <gtest/gtest.h>

#include "auth/jwt.h"
#include "core/base64url.h"

namespace quorl::cloud {
namespace {

constexpr std::int64_t kNow = 1'800'000'000;
const std::string kSecret = "a-test-signing-key-of-some-length";

TEST(Base64Url, RoundTripsEveryLengthAndRefusesForeignCharacters) {
  std::string bytes;
  // Lengths 0 to 39 cover each remainder modulo 3, and so each size of the last, partial group.
  for (int i = 0; i < 40; ++i) {
    EXPECT_EQ(base64url_decode(base64url_encode(bytes)), bytes) << "length " << i;
    bytes += static_cast<char>(i * 37 + 200);
  }
  EXPECT_FALSE(base64url_decode("ab+c"));
  EXPECT_FALSE(base64url_decode("ab=="));
  EXPECT_FALSE(base64url_decode("a"));
  // Two characters carry 12 bits, of which 8 make a byte. "b" has the value 27, binary 011011, so
  // the four leftover bits are 1011 and not zero.
  EXPECT_FALSE(base64url_decode("ab")) << "leftover bits must be zero";
}

TEST(Jwt, ASignedTokenVerifiesWithItsClaims) {
  const nlohmann::json claims = {{"sub", "u1"}, {"role", "authenticated"}, {"exp", kNow + 60}};
  const auto verified = verify_jwt(sign_jwt(claims, kSecret), kSecret, kNow);
  ASSERT_TRUE(std::holds_alternative<nlohmann::json>(verified));
  EXPECT_EQ(std::get<nlohmann::json>(verified), claims);
}

TEST(Jwt, RefusesTamperedForgedAndExpiredTokens) {
  const std::string token = sign_jwt({{"sub", "u1"}, {"role", "authenticated"}, {"exp", kNow + 60}}, kSecret);
  const auto dot1 = token.find('.');
  const auto dot2 = token.find('.', dot1 + 1);
  const std::string forged_payload = base64url_encode(R"({"sub":"u1","role":"service_role","exp":1900000000})");
  const std::string none_header = base64url_encode(R"({"alg":"none","typ":"JWT"})");

  struct Case {
    const char* name;
    std::string token;
    std::string secret;
    std::int64_t now;
    JwtProblem expected;
  };
  // The first row keeps the original header and signature around a new payload. The "alg none" row
  // ends in a dot, so it has three segments with an empty signature. The "expired" row verifies at
  // exactly exp, kNow + 60, so a token is already refused in that second.
  const Case cases[] = {
      {"payload swapped", token.substr(0, dot1 + 1) + forged_payload + token.substr(dot2), kSecret, kNow, JwtProblem::bad_signature},
      {"other key", token, "another-signing-key-entirely", kNow, JwtProblem::bad_signature},
      {"alg none", none_header + token.substr(dot1, dot2 - dot1) + ".", kSecret, kNow, JwtProblem::malformed},
      {"two segments", token.substr(0, dot2), kSecret, kNow, JwtProblem::malformed},
      {"expired", token, kSecret, kNow + 60, JwtProblem::expired},
      {"garbage", "not a token", kSecret, kNow, JwtProblem::malformed},
  };
  for (const auto& c : cases) {
    const auto verified = verify_jwt(c.token, c.secret, c.now);
    ASSERT_TRUE(std::holds_alternative<JwtProblem>(verified)) << c.name;
    EXPECT_EQ(std::get<JwtProblem>(verified), c.expected) << c.name;
  }
}

}  // namespace
}  // namespace quorl::cloud
