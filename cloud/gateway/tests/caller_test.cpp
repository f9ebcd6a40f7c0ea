/*
 * Checks which role or problem resolve_caller derives from an apikey, an Authorization header, a
 * key set and a time. The user tokens are signed here with the same jwt_secret that is then passed
 * to resolve_caller, so a refusal comes from the one thing a case changes. Time is always the
 * fixed kNow, so expiry does not depend on when the tests run.
 */
#include <gtest/gtest.h>

#include "auth/caller.h"
#include "auth/jwt.h"

namespace quorl::cloud {
namespace {

constexpr std::int64_t kNow = 1'800'000'000;
const Keys kKeys{"signing-key-for-caller-tests", "sb_publishable_test", "sb_secret_service_key_for_tests"};

// By default a token has ten minutes left at kNow; the expired case passes kNow - 1 instead.
std::string token(const std::string& role, std::int64_t exp = kNow + 600) {
  return sign_jwt({{"sub", "11111111-1111-1111-1111-111111111111"}, {"role", role}, {"exp", exp}}, kKeys.jwt_secret);
}

TEST(ResolveCaller, MapsKeysAndTokensToRoles) {
  struct Case {
    const char* name;
    std::string apikey;
    std::string authorization;
    CallerProblem problem;
    std::string role;
  };
  // The scheme is matched without regard to case, and a valid signature is not enough by itself: a
  // correctly signed token naming the postgres role is still refused.
  const Case cases[] = {
      {"no key", "", "", CallerProblem::missing_apikey, "anon"},
      {"unknown key", "sb_publishable_other", "", CallerProblem::bad_apikey, "anon"},
      {"publishable key alone", kKeys.publishable, "", CallerProblem::none, "anon"},
      {"publishable key as bearer", kKeys.publishable, "Bearer " + kKeys.publishable, CallerProblem::none, "anon"},
      {"service key", kKeys.service, "Bearer " + kKeys.service, CallerProblem::none, "service_role"},
      {"user token", kKeys.publishable, "Bearer " + token("authenticated"), CallerProblem::none, "authenticated"},
      {"lower-case scheme", kKeys.publishable, "bearer " + token("authenticated"), CallerProblem::none, "authenticated"},
      {"database role in a token", kKeys.publishable, "Bearer " + token("postgres"), CallerProblem::bad_token, "anon"},
      {"expired token", kKeys.publishable, "Bearer " + token("authenticated", kNow - 1), CallerProblem::expired_token, "anon"},
      {"token from another key", kKeys.publishable,
       "Bearer " + sign_jwt({{"role", "authenticated"}, {"sub", "x"}}, "some-other-signing-key"), CallerProblem::bad_token, "anon"},
  };
  for (const auto& c : cases) {
    const auto resolved = resolve_caller(c.apikey, c.authorization, kKeys, kNow);
    EXPECT_EQ(resolved.problem, c.problem) << c.name;
    // The role is compared only for accepted callers, so "anon" in the refused rows is not
    // checked.
    if (c.problem == CallerProblem::none) {
      EXPECT_EQ(resolved.caller.role, c.role) << c.name;
    }
  }
}

TEST(ResolveCaller, AUserTokenCarriesItsClaimsToTheDatabase) {
  const auto resolved = resolve_caller(kKeys.publishable, "Bearer " + token("authenticated"), kKeys, kNow);
  EXPECT_TRUE(resolved.signed_in);
  EXPECT_EQ(resolved.caller.claims["sub"], "11111111-1111-1111-1111-111111111111");
}

}  // namespace
}  // namespace quorl::cloud
