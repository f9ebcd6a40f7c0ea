// The relay's pure rules, case by case: header checks, token digests, answers and arguments.
#include <gtest/gtest.h>

#include "command_args.h"
#include <random>

#include "http_responses.h"
#include "relay_events.h"
#include "request_checks.h"
#include "token_digests.h"

namespace quorl::relay {
namespace {

// Calls the relay's checks, digest set, answer builders, argument decoders and event writers
// directly, with no socket or running relay. Most tests walk a table or list of inputs placed on
// both sides of a rule's boundary and print the failing one. Together they follow a request's way
// through the relay: host, target, length and token checks, the headers passed on, the event text,
// and the reply turned into a response head.
TEST(BearerToken, OnlyOneWellFormedBearerLineYieldsAToken) {
  const std::string token68 = "qrl_" + std::string(64, 'a');
  struct Case {
    const char* name;
    HeaderLines lines;
    std::optional<std::string> token;
  };
  // A token has 8 to 200 characters, so these four strings sit on each bound and one step outside
  // it.
  const std::string eight(8, 'x'), two_hundred(200, 'y'), seven(7, 'x'), two_hundred_one(201, 'y');
  // The tokens with a dot, with padding and with é are 9, 8 and 11 bytes long, so they are refused
  // for their characters and not for their length.
  const std::vector<std::string> values = {"Bearer " + token68,        "bearer " + token68,
                                           "BEARER " + token68,        "Bearer\t" + token68,
                                           "Bearer  " + token68,       "Bearer " + token68 + " ",
                                           "Bearer " + eight,          "Bearer " + two_hundred,
                                           "Bearer " + seven,          "Bearer " + two_hundred_one,
                                           "Bearer abc.defgh",         "Bearer abcdefg=",
                                           "Bearer caf\xC3\xA9-token", ""};
  // The header name matches in either case, but the scheme must read exactly "Bearer" followed by
  // one space. Two authorization lines give no token even when they are identical, so the relay
  // never has to pick one.
  const std::vector<Case> cases = {
      {"issued form", {{"Authorization", values[0]}}, token68},
      {"lower-case scheme", {{"authorization", values[1]}}, std::nullopt},
      {"upper-case scheme", {{"authorization", values[2]}}, std::nullopt},
      {"tab after the scheme", {{"authorization", values[3]}}, std::nullopt},
      {"two spaces", {{"authorization", values[4]}}, std::nullopt},
      {"trailing space", {{"authorization", values[5]}}, std::nullopt},
      {"8 characters", {{"authorization", values[6]}}, eight},
      {"200 characters", {{"authorization", values[7]}}, two_hundred},
      {"7 characters", {{"authorization", values[8]}}, std::nullopt},
      {"201 characters", {{"authorization", values[9]}}, std::nullopt},
      {"a dot", {{"authorization", values[10]}}, std::nullopt},
      {"base64 padding", {{"authorization", values[11]}}, std::nullopt},
      {"non-ASCII", {{"authorization", values[12]}}, std::nullopt},
      {"empty", {{"authorization", values[13]}}, std::nullopt},
      {"two identical lines",
       {{"Authorization", values[0]}, {"authorization", values[0]}},
       std::nullopt},
      {"none", {{"host", "x"}}, std::nullopt},
  };
  for (const auto& c : cases) {
    const auto token = bearer(c.lines);
    // The token is copied into a std::string so that both sides of the comparison have the same
    // optional type.
    EXPECT_EQ(token ? std::optional<std::string>(std::string(*token)) : std::nullopt, c.token)
        << c.name;
  }
}

TEST(HostCheck, PortDigitsMayCarryLeadingZerosWithinFive) {
  EXPECT_TRUE(host_allowed({{"Host", "localhost:08080"}}, 8080));
  EXPECT_TRUE(host_allowed({{"Host", "[::1]:8080"}}, 8080));
  // The value equals the port, but six digits are one too many; 08080 above has five and passes.
  EXPECT_FALSE(host_allowed({{"Host", "127.0.0.1:047821"}}, 47821));
  EXPECT_FALSE(host_allowed({{"Host", "127.0.0.1:"}}, 8080));
  // 99999 - 65536 is 34463, the port given here, so a parser that cut the number to 16 bits would
  // accept it.
  EXPECT_FALSE(host_allowed({{"Host", "127.0.0.1:99999"}}, 34463));  // no wrap-around to 16 bits
  EXPECT_FALSE(host_allowed({{"Host", "127.0.0.1:8080\x01"}}, 8080));
}

TEST(DeclaredLength, OnlyAnUnsignedDecimalWithOnePlusAtMost) {
  struct Case {
    const char* value;
    bool valid;
    std::uint64_t bytes;
  };
  // 18446744073709551615 is the largest 64-bit value. One more is invalid and must not wrap round
  // to 0, which would pass as an empty body.
  const std::vector<Case> cases = {{"5", true, 5},
                                   {"+5", true, 5},
                                   {"0", true, 0},
                                   {"++5", false, 0},
                                   {"-1", false, 0},
                                   {"5,5", false, 0},
                                   {"", false, 0},
                                   {"+", false, 0},
                                   {"18446744073709551615", true, UINT64_MAX},
                                   {"18446744073709551616", false, 0},
                                   {"5 5", false, 0}};
  for (const auto& c : cases) {
    // The second line is always a valid 7, so each result shows that the first line decides, even
    // when it is malformed. A malformed line still counts as present, which keeps it apart from a
    // missing header.
    const auto length = declared_length({{"Content-Length", c.value}, {"content-length", "7"}});
    EXPECT_TRUE(length.present) << c.value;
    EXPECT_EQ(length.valid, c.valid) << c.value;
    if (c.valid) {
      EXPECT_EQ(length.bytes, c.bytes) << c.value;
    }
  }
  EXPECT_FALSE(declared_length({{"Host", "x"}}).present);
}

TEST(EndpointTarget, OnlyThePathWithoutQueryInEitherForm) {
  // The absolute form is accepted with or without a port.
  for (const char* target : {"/mcp", "http://127.0.0.1:8080/mcp", "http://localhost/mcp"}) {
    EXPECT_TRUE(is_endpoint_target(target)) << target;
  }
  // A query is refused, not cut off, and the path must match in case and without a trailing slash.
  for (const char* target :
       {"/mcp?x=1", "/mcp/", "/MCP", "/", "*", "127.0.0.1:8080", "http://127.0.0.1:8080",
        "http://127.0.0.1:8080/mcp?x", "//mcp", "mcp"}) {
    EXPECT_FALSE(is_endpoint_target(target)) << target;
  }
}

TEST(ForwardedHeaders, GroupedByFirstLineFilteredAndCapped) {
  HeaderLines lines = {{"X-B", "1"}, {"Cookie", "c"}, {"x-a", "2"},
                       {"X-b", "3"}, {"X-Empty", ""}, {"X-Bin", "\xC3\xA9"}};
  // The second x-b line moves up beside the first, ahead of x-a, and the two values keep their
  // order. Names are lower-cased and an empty value is kept, while the cookie and the non-ASCII
  // value are dropped.
  const HeaderPairs expected = {{"x-b", "1"}, {"x-b", "3"}, {"x-a", "2"}, {"x-empty", ""}};
  EXPECT_EQ(forwarded_headers(lines), expected);
  std::vector<std::string> names;
  // The 70 names run from x-h0 to x-h69. The cap keeps the first 64, so the last one left is
  // x-h63.
  for (int i = 0; i < 70; ++i)
    names.push_back("x-h" + std::to_string(i));
  HeaderLines many;
  for (const auto& name : names)
    many.push_back({name, "v"});
  const auto capped = forwarded_headers(many);
  ASSERT_EQ(capped.size(), 64u);
  EXPECT_EQ(capped.back().first, "x-h63");
}

TEST(Utf8, RefusesOverlongsSurrogatesAndTruncation) {
  // The last entry is U+10FFFF, the highest code point there is.
  for (const char* good :
       {"", "plain", "caf\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "\xF4\x8F\xBF\xBF"}) {
    EXPECT_TRUE(is_valid_utf8(good)) << good;
  }
  // \xF4\x90\x80\x80 would be U+110000, one past the highest code point. \xC3 and \xF0\x9F\x98
  // stop before their last byte, and \x80 is a continuation byte with nothing before it.
  for (const char* bad : {"\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xC3",
                          "\xF0\x9F\x98", "\xFF", "\x80"}) {
    EXPECT_FALSE(is_valid_utf8(bad)) << bad;
  }
}

TEST(TokenDigests, EveryEntryCountsWhereverTheMatchLies) {
  // The digest is SHA-256 itself (the front end computes the same), the same on every call.
  for (int call = 0; call < 2; ++call) {
    EXPECT_EQ(digest_to_hex(sha256("abc")),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  }
  const std::string token = "qrl_" + std::string(64, 'b');
  const Digest digest = sha256(token);
  Digest last_byte_off = digest;
  // Flipping one bit of the last byte leaves 31 equal bytes, so a comparison that stopped early
  // would take this digest for a match.
  last_byte_off[31] ^= 1;
  TokenDigestSet set;
  EXPECT_FALSE(set.contains_token(token));  // empty at first
  // The set is filled to its maximum of 256 near misses, so a real match can be placed at either
  // end of a full list.
  std::vector<std::string> list(256, digest_to_hex(last_byte_off));
  ASSERT_TRUE(set.replace(list));
  EXPECT_FALSE(set.contains_token(token));
  for (std::size_t position : {std::size_t{0}, std::size_t{255}}) {
    // Each round starts from a fresh copy, so the match lies only at the position under test.
    auto with_match = list;
    with_match[position] = digest_to_hex(digest);
    ASSERT_TRUE(set.replace(with_match));
    EXPECT_TRUE(set.contains_token(token)) << position;
  }
  list.push_back(digest_to_hex(digest));
  EXPECT_FALSE(set.replace(list));         // 257 entries
  EXPECT_TRUE(set.contains_token(token));  // the previous set stays
  EXPECT_EQ(parse_digest_hex(std::string(64, 'A')), parse_digest_hex(std::string(64, 'a')));
  // With the prefix the text is still 64 characters long, so it is the x that must be refused.
  EXPECT_FALSE(parse_digest_hex("0x" + std::string(62, '0')));
}

TEST(Answers, PlainHasExactlyTheFourHeadersAndTheShortBody) {
  const Response response = plain(404, "not found");
  EXPECT_EQ(response.status, 404);
  EXPECT_EQ(response.body, R"({"error":"not found"})");
  // {"error": takes 9 bytes, "not found" with its quotes 11 and the closing brace 1, which makes
  // 21.
  EXPECT_EQ(response.body.size(), 21u);
  // The order is compared too. Date and content-length are absent because response_head adds them
  // when the head is written.
  const decltype(response.headers) expected = {{"content-type", "application/json"},
                                               {"cache-control", "no-store"},
                                               {"x-content-type-options", "nosniff"},
                                               {"connection", "close"}};
  EXPECT_EQ(response.headers, expected);
}

TEST(Answers, RepliesKeepTheirOwnHeadersOnlyWhereSafe) {
  // Names are judged without regard to case, so SET-COOKIE is dropped. The access-control- rule
  // looks at the start of a name only, which is why X-Access-Control-X stays. A name with a space
  // and a value with a DEL character are dropped, while a tab and UTF-8 text are allowed in
  // values, unlike the non-ASCII request header that forwarded_headers leaves out.
  Reply reply{.status = 299,
              .headers = {{"SET-COOKIE", "a"},
                          {"access-control-", "x"},
                          {"X-Access-Control-X", "kept"},
                          {"bad name", "v"},
                          {"x-del", "a\x7F"},
                          {"x-tab", "a\tb"},
                          {"x-utf8", "caf\xC3\xA9"}},
              .body = "{}"};
  // The body is 2 bytes long, so a limit of 2 just lets it through; the limit of 1 below turns the
  // same reply into an error.
  const Response response = from_reply(reply, 2);
  // The relay's fixed headers follow the reply's own. No content-type is added when the reply has
  // none.
  const decltype(response.headers) expected = {{"x-access-control-x", "kept"},
                                               {"x-tab", "a\tb"},
                                               {"x-utf8", "caf\xC3\xA9"},
                                               {"cache-control", "no-store"},
                                               {"x-content-type-options", "nosniff"},
                                               {"connection", "close"}};
  EXPECT_EQ(response.headers, expected);
  EXPECT_EQ(response.status, 299);
  EXPECT_EQ(from_reply(reply, 1).body, R"({"error":"response too large"})");
}

TEST(Answers, TheHeadCarriesTheHeadersThenOneDateAndTheLength) {
  Response reply{.status = 299, .headers = {{"x-a", "1"}}, .body = "{}"};
  // Status 299 has no standard reason phrase, but the space after the code must stay in the status
  // line. The date is passed in as text, which keeps the expected head the same on every run.
  EXPECT_EQ(response_head(reply, "D"),
            "HTTP/1.1 299 \r\nx-a: 1\r\ndate: D\r\ncontent-length: 2\r\n\r\n");
  // A date already among the headers is kept and the one passed in is left out, so the head never
  // carries two.
  reply.set("date", "own");
  EXPECT_EQ(response_head(reply, "D"),
            "HTTP/1.1 299 \r\nx-a: 1\r\ndate: own\r\ncontent-length: 2\r\n\r\n");
  EXPECT_TRUE(response_head(plain(404, "not found"), "D").starts_with("HTTP/1.1 404 Not Found\r\n"));
}

TEST(CommandArguments, RespondAndSetTokensDecodeOnlyTheirShapes) {
  using nlohmann::json;
  // This id is the largest unsigned 64-bit value; reading it through a signed integer or a double
  // would change it.
  auto ok = decode_respond_args(
      json::parse(R"({"id":18446744073709551615,"status":200,"headers":[["a","b"]],"body":"x"})"));
  ASSERT_TRUE(std::holds_alternative<RespondArgs>(ok));
  EXPECT_EQ(std::get<RespondArgs>(ok).id, UINT64_MAX);
  // Each text has a single flaw: a negative id, a header without a value, headers as an object, a
  // number as a header value, and a null body.
  for (const char* bad : {R"({"id":-1,"status":200,"headers":[],"body":""})",
                          R"({"id":1,"status":200,"headers":[["a"]],"body":""})",
                          R"({"id":1,"status":200,"headers":{"a":"b"},"body":""})",
                          R"({"id":1,"status":200,"headers":[["a",1]],"body":""})",
                          R"({"id":1,"status":200,"headers":[],"body":null})"}) {
    auto decoded = decode_respond_args(json::parse(bad));
    ASSERT_TRUE(std::holds_alternative<ArgumentError>(decoded)) << bad;
    EXPECT_NE(std::get<ArgumentError>(decoded).text.find("mcp_relay_respond"), std::string::npos);
  }
  EXPECT_TRUE(std::holds_alternative<ArgumentError>(
      decode_set_tokens_args(json::parse(R"({"digests":[1]})"))));
  EXPECT_TRUE(std::holds_alternative<ArgumentError>(decode_set_tokens_args(json::parse(R"({})"))));
  // An empty list is a valid shape, because it is how all tokens are withdrawn. Decoding checks
  // only that the entries are strings; TokenDigestSet::replace refuses bad hex or too many
  // entries.
  EXPECT_TRUE(std::holds_alternative<SetTokensArgs>(
      decode_set_tokens_args(json::parse(R"({"digests":[]})"))));
}

}  // namespace
}  // namespace quorl::relay

namespace quorl::relay {
namespace {

// The event text is written by hand for speed; it must read exactly as the JSON library would
// write the same event.
TEST(Events, RequestEventsReadAsTheJsonLibraryWritesThem) {
  // The fixed seed produces the same events on every run, so a failing round number can be
  // reproduced.
  std::mt19937 random(7);
  // Each piece is a complete UTF-8 sequence, so any mix of them is valid text; dump() throws on
  // invalid UTF-8 by default. The set holds characters that JSON must escape and others, such as
  // the slash and DEL, that the library writes as they are.
  const std::vector<std::string> pieces = {"a", "\"", "\\", "\n", "\t", "\x01", "\x1f", "\x7f", "é", "\xe2\x80\xa8", "😀", "/", " "};
  for (int round = 0; round < 500; ++round) {
    auto text = [&] {
      std::string out;
      // The count is drawn once, when the loop starts, and gives 0 to 11 pieces, so empty texts
      // occur too.
      for (int i = random() % 12; i > 0; --i) out += pieces[random() % pieces.size()];
      return out;
    };
    RequestEvent event;
    event.id = random();
    event.token = "qrl_" + std::to_string(random());
    for (int i = random() % 4; i > 0; --i) event.headers.emplace_back("x-h" + std::to_string(i), text());
    event.body = text();
    // ordered_json writes members in the order they are set below, which must be the order
    // event_json uses. The plain json type would sort them by name.
    nlohmann::ordered_json expected;
    expected["type"] = "request";
    expected["id"] = event.id;
    expected["token"] = event.token;
    // The explicit array makes an event without headers read [] and not null.
    expected["headers"] = nlohmann::ordered_json::array();
    for (const auto& [name, value] : event.headers) expected["headers"].push_back({name, value});
    expected["body"] = event.body;
    ASSERT_EQ(event_json(event), expected.dump()) << round;
  }
  EXPECT_EQ(cancel_event_json(12), R"({"type":"cancel","id":12})");
}

}  // namespace
}  // namespace quorl::relay
