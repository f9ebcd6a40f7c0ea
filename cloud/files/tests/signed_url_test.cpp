/*
 * Signs an upload grant into a URL, takes the URL apart as a server would see it, and verifies the
 * pieces. One test expects the grant back intact; the other changes one thing at a time and
 * expects a particular GrantProblem. The current time is passed in as a number, so expiry is
 * tested without waiting.
 */
#include <gtest/gtest.h>

#include "http/message.h"
#include "signed_url.h"

namespace quorl::cloud::files {
namespace {

constexpr std::string_view kSecret = "a signing key of enough length";
constexpr const char* kKey = "0b0e6f0a-7c2d-4a5b-9e8f-1a2b3c4d5e6f";

struct Split {
  std::string path;
  std::string query;
};

// The path and query of a signed address below http://127.0.0.1:1/.
Split split(const std::string& url) {
  // The slash after the port is kept, so the path starts with "/" as in a request line. A '?' must
  // be present for the split to make sense.
  const std::string rest = url.substr(std::string("http://127.0.0.1:1").size());
  const auto q = rest.find('?');
  return {rest.substr(0, q), rest.substr(q + 1)};
}

TEST(SignedUrl, AGrantComesBackWhole) {
  const ObjectGrant grant{"PUT", kKey, 2000, 5242880, "image/png"};
  const auto url = sign_object_url("http://127.0.0.1:1/", grant, kSecret);
  const auto [path, query] = split(url);
  // With expiry 2000, the time 1999 is the last second that still verifies; the table below shows
  // 2000 refused.
  const auto verified = verify_object_url("PUT", path, query, kSecret, 1999);
  ASSERT_TRUE(verified.grant);
  EXPECT_EQ(verified.grant->key, kKey);
  EXPECT_EQ(verified.grant->max_bytes, 5242880);
  EXPECT_EQ(verified.grant->content_type, "image/png");
}

TEST(SignedUrl, ChangedExpiredOrMisusedAddressesAreRefused) {
  const ObjectGrant grant{"PUT", kKey, 2000, 100, "image/png"};
  const auto [path, query] = split(sign_object_url("http://127.0.0.1:1/", grant, kSecret));
  // Edits a query that is already signed. The text in `from` must occur in it, because replace
  // throws when find returns npos.
  const auto replaced = [&](const std::string& from, const std::string& to) {
    std::string changed = query;
    changed.replace(changed.find(from), from.size(), to);
    return changed;
  };
  struct Case {
    const char* name;
    std::string method;
    std::string path;
    std::string query;
    std::int64_t now;
    std::string_view secret;
    GrantProblem problem;
  };
  // The row with m=GET also sends GET, so the methods agree and only the signature can refuse it.
  // The download row leaves the query as signed and changes just the request method, which gives
  // wrong_method instead. Rows that expect malformed break the shape of the path or query.
  const Case cases[] = {
      {"a larger size", "PUT", path, replaced("n=100", "n=1000000"), 1000, kSecret, GrantProblem::bad_signature},
      {"a later expiry", "PUT", path, replaced("e=2000", "e=9000"), 1000, kSecret, GrantProblem::bad_signature},
      {"another method named", "GET", path, replaced("m=PUT", "m=GET"), 1000, kSecret, GrantProblem::bad_signature},
      {"another object", "PUT", "/o/0b0e6f0a-7c2d-4a5b-9e8f-1a2b3c4d5e60", query, 1000, kSecret, GrantProblem::bad_signature},
      {"another key's signature", "PUT", path, query, 1000, "another signing key altogether", GrantProblem::bad_signature},
      {"used for a download", "GET", path, query, 1000, kSecret, GrantProblem::wrong_method},
      {"expired", "PUT", path, query, 2000, kSecret, GrantProblem::expired},
      {"a path outside the objects", "PUT", "/o/../secrets/jwt_secret", query, 1000, kSecret, GrantProblem::malformed},
      {"a field given twice", "PUT", path, query + "&n=1", 1000, kSecret, GrantProblem::malformed},
      {"no signature", "PUT", path, query.substr(0, query.find("&s=")), 1000, kSecret, GrantProblem::malformed},
  };
  for (const auto& c : cases) {
    const auto verified = verify_object_url(c.method, c.path, c.query, c.secret, c.now);
    EXPECT_FALSE(verified.grant) << c.name;
    EXPECT_EQ(verified.problem, c.problem) << c.name;
  }
}

}  // namespace
}  // namespace quorl::cloud::files
