/*
 * Tests two text filters: which bytes may stand in a header value, and which byte sequences count
 * as UTF-8.
 */
#include <gtest/gtest.h>

#include "core/utf8.h"
#include "http/message.h"

namespace quorl::cloud::http {
namespace {

TEST(HeaderValues, LineBreaksNeverReachAHeader) {
  EXPECT_TRUE(is_safe_header_value("http://127.0.0.1:5180/#a=b\tc"));
  // The explicit length 3 keeps the NUL inside the string; without it the text would end after
  // "a".
  for (const std::string& unsafe : std::vector<std::string>{"a\r\nSet-Cookie: x=1", "a\nb", "a\rb", std::string("a\0b", 3), "a\x7f"}) {
    EXPECT_FALSE(is_safe_header_value(unsafe));
    EXPECT_TRUE(is_safe_header_value(encode_header_value(unsafe)));
  }
  // The percent sign is encoded too, so a literal % cannot be mistaken for the start of an escape.
  EXPECT_EQ(encode_header_value("plan 100%\r\n"), "plan 100%25%0D%0A");

  Response response = make_response(200, "{}");
  response.set("Location", "/x");
  EXPECT_TRUE(has_safe_headers(response));
  response.set("X-Echo", "a\r\nb");
  EXPECT_FALSE(has_safe_headers(response));
}

TEST(Utf8, AcceptsWellFormedTextOnly) {
  for (const char* good : {"", "plain", "\xc3\xa8", "\xe2\x82\xac", "\xf0\x9f\x98\x80", "\xf4\x8f\xbf\xbf"}) {
    EXPECT_TRUE(is_valid_utf8(good)) << good;
  }
  // In order: an impossible byte, a stray continuation, a cut-off sequence, two overlong forms, a
  // surrogate, and two beyond U+10FFFF.
  for (const char* bad : {"\xff", "\x80", "\xc3", "\xc0\xaf", "\xe0\x80\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80", "\xf5\x80\x80\x80"}) {
    EXPECT_FALSE(is_valid_utf8(bad)) << static_cast<int>(static_cast<unsigned char>(bad[0]));
  }
}

}  // namespace
}  // namespace quorl::cloud::http
