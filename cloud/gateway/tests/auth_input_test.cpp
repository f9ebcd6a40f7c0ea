#include <gtest/gtest.h>

#include "auth/credential_rules.h"
#include "auth/redirect_url.h"

namespace quorl::cloud {
namespace {

TEST(RedirectUrl, KeepsPlainUrlsAndRefusesTheRest) {
  struct Case {
    const char* name;
    std::string text;
    std::optional<std::string> origin;  // nullopt: refused
    std::string rest;
  };
  const Case cases[] = {
      {"a loopback page", "http://127.0.0.1:5180/app?x=1#frag", "http://127.0.0.1:5180", "/app?x=1"},
      {"the desktop scheme", "quorl://localhost/", "quorl://localhost", "/"},
      {"an IPv6 host", "http://[::1]:80", "http://[::1]:80", ""},
      {"a blank", "http://localhost/a b", std::nullopt, ""},
      {"quotes and angle brackets are encoded", "http://localhost/\"<>", "http://localhost", "/%22%3C%3E"},
      {"non-ASCII is encoded", "http://localhost/\xc3\xa8", "http://localhost", "/%C3%A8"},
      {"a lone percent is encoded", "http://localhost/100%", "http://localhost", "/100%25"},
      {"an escape stays as it is", "http://localhost/a%0d%0aSet-Cookie", "http://localhost", "/a%0d%0aSet-Cookie"},
      {"CR LF", "http://localhost/\r\nSet-Cookie: a=b", std::nullopt, ""},
      {"a lone LF", "http://localhost/\nX: 1", std::nullopt, ""},
      {"a NUL", std::string("http://localhost/\0x", 19), std::nullopt, ""},
      {"user information before the host", "http://127.0.0.1:5180@evil.test/", std::nullopt, ""},
      {"a backslash", "http://localhost\\@evil.test/", std::nullopt, ""},
      {"no scheme", "//evil.test/", std::nullopt, ""},
      {"a script URL", "javascript:alert(1)", std::nullopt, ""},
      {"a port that is not a number", "http://localhost:80a/", std::nullopt, ""},
  };
  for (const auto& c : cases) {
    const auto url = parse_redirect_url(c.text);
    ASSERT_EQ(url.has_value(), c.origin.has_value()) << c.name;
    if (!url) continue;
    EXPECT_EQ(url->origin, *c.origin) << c.name;
    EXPECT_EQ(url->path_and_query, c.rest) << c.name;
  }
}

TEST(CredentialRules, RefuseWhatWouldBeCutShortOrOutgrowAToken) {
  EXPECT_FALSE(check_email("  someone@example.test "));
  EXPECT_FALSE(check_email(std::string(241, 'a') + "@example.test"));  // 254 characters
  EXPECT_TRUE(check_email(std::string(242, 'a') + "@example.test"));
  EXPECT_TRUE(check_email(std::string("a\0b@example.test", 16)));

  EXPECT_FALSE(check_password(std::string(72, 'p')));
  EXPECT_TRUE(check_password(std::string(73, 'p')));
  EXPECT_TRUE(check_password(std::string("abcdefgh\0zzz", 12)));

  EXPECT_FALSE(check_user_metadata({{"first_name", "Ada"}, {"job_title", "Installer"}}));
  EXPECT_TRUE(check_user_metadata({{"note", std::string(kMaxUserMetadataBytes, 'x')}}));
  EXPECT_TRUE(check_user_metadata(nlohmann::json::array()));

  EXPECT_EQ(normalized_email("  Ada@Example.TEST "), "ada@example.test");

  // Tokens, link types and scopes: a NUL would end the value before the database sees it.
  EXPECT_FALSE(check_plain_text("aGVsbG8td29ybGQ_", "refresh_token"));
  EXPECT_FALSE(check_plain_text("others", "scope"));
  for (const std::string& text : {std::string("abc\0def", 7), std::string("local\n"), std::string("\x7f")}) {
    const auto refusal = check_plain_text(text, "scope");
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->status, 400u);
    EXPECT_EQ(refusal->code, "validation_failed");
  }
}

}  // namespace
}  // namespace quorl::cloud
