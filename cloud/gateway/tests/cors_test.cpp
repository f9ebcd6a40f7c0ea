/*
 * Exercises CorsPolicy in two steps: first the plain decision whether an origin is allowed, then
 * the preflight response built for it. An origin that is not allowed shows up as a missing header,
 * not as an error.
 */
#include <gtest/gtest.h>

#include "http/cors.h"

namespace quorl::cloud::http {
namespace {

// With empty headers the request leaves out Access-Control-Request-Headers altogether instead of
// sending it blank.
Request preflight_from(const std::string& origin, const std::string& headers) {
  Request request{beast_http::verb::options, "/rest/v1/t", 11};
  request.set("Origin", origin);
  if (!headers.empty()) request.set("Access-Control-Request-Headers", headers);
  return request;
}

TEST(Cors, AllowsLoopbackPagesAndConfiguredOriginsOnly) {
  const CorsPolicy policy({"quorl://localhost"});
  for (const char* origin : {"http://127.0.0.1:5180", "http://localhost:3000", "http://[::1]:80", "quorl://localhost"}) {
    EXPECT_TRUE(policy.allows(origin)) << origin;
  }
  // These come close to allowed origins: a host that only begins with a loopback address, and a
  // loopback origin with a path after the port.
  for (const char* origin : {"http://127.0.0.1.evil.test", "https://example.com", "http://localhost:3000/x", "null", ""}) {
    EXPECT_FALSE(policy.allows(origin)) << origin;
  }
}

TEST(Cors, PreflightAnswersAllowedOriginsWithTheirHeaders) {
  // Nothing is configured here, so the loopback origin below is allowed by the built-in rule
  // alone.
  const CorsPolicy policy({});
  const auto allowed = policy.preflight(preflight_from("http://127.0.0.1:5180", "authorization, apikey, prefer"));
  EXPECT_EQ(allowed[beast_http::field::access_control_allow_origin], "http://127.0.0.1:5180");
  EXPECT_EQ(allowed[beast_http::field::access_control_allow_headers], "authorization, apikey, prefer");

  const auto refused = policy.preflight(preflight_from("https://example.com", "authorization"));
  EXPECT_EQ(refused.find(beast_http::field::access_control_allow_origin), refused.end());

  const auto odd_headers = policy.preflight(preflight_from("http://127.0.0.1:5180", "x;injected"));
  EXPECT_EQ(odd_headers[beast_http::field::access_control_allow_headers].find("injected"), std::string::npos);
}

}  // namespace
}  // namespace quorl::cloud::http
