// What an agent gets for each request the relay refuses, over real loopback connections.
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>
#include <future>

#include "relay_fixture.h"

namespace quorl::relay::testing {
namespace {

using nlohmann::json;
namespace asio = boost::asio;

// Drives a relay started by the fixture with hand-written HTTP text and checks three views of each
// result: the agent's answer, the counters from stats(), and the messages that reach the page
// channel. A refused request is answered without the page, so round_trip() can simply block. A
// forwarded one needs both sides: the agent runs in std::async while the test waits for the
// request event and calls respond() with its id. Ids count forwarded requests from 1. Further
// tests cover the limits on size, connections, requests in flight and time.
struct Refusal {
  const char* name;
  std::string request;
  unsigned status;
  const char* message;
  const char* counter;
};

TEST_F(RelayFixture, EachRefusalHasItsStatusTextHeadersAndCounter) {
  start_relay(limits_json(100, 1024, 100'000, 8));
  const std::string p = std::to_string(port);
  const std::string auth = std::string("Authorization: Bearer ") + kToken + "\r\n";
  const std::string host = "Host: 127.0.0.1:" + p + "\r\n";
  // Every request built here carries a matching two-byte body, so its length is never the reason
  // for the refusal.
  auto head = [&](const std::string& start_line, const std::string& lines) {
    return start_line + "\r\n" + lines + "Content-Length: 2\r\n\r\n{}";
  };
  // Pads with zeros, so 8080 becomes 008080. The number is still the relay's own port, which shows
  // that the count of digits alone is enough to refuse it.
  std::string six_digit_port = p;
  while (six_digit_port.size() < 6)
    six_digit_port = "0" + six_digit_port;
  // Cases with two faults fix the order of the checks. A bad token with an origin gives the
  // origin's 403, a missing token on a wrong path gives 401, and a GET on another path gives 404,
  // so host and origin come before token, then path, then method. A bad length is judged after
  // host and token. Content-Length 101 is one over the limit of 100 and is refused though no body
  // follows. 18446744073709551616 is 2 to the power 64, one more than 64 bits can hold.
  const std::vector<Refusal> cases = {
      {"no host", head("POST /mcp HTTP/1.1", auth), 403, "forbidden host", "rejectedHost"},
      {"host without port", head("POST /mcp HTTP/1.1", "Host: localhost\r\n" + auth), 403,
       "forbidden host", "rejectedHost"},
      {"host with another port",
       head("POST /mcp HTTP/1.1",
            "Host: 127.0.0.1:" + std::to_string(port == 65535 ? 1024 : port + 1) + "\r\n" + auth),
       403, "forbidden host", "rejectedHost"},
      {"any-address host", head("POST /mcp HTTP/1.1", "Host: 0.0.0.0:" + p + "\r\n" + auth), 403,
       "forbidden host", "rejectedHost"},
      {"long IPv6 loopback",
       head("POST /mcp HTTP/1.1", "Host: [0:0:0:0:0:0:0:1]:" + p + "\r\n" + auth), 403,
       "forbidden host", "rejectedHost"},
      {"two host lines", head("POST /mcp HTTP/1.1", host + host + auth), 403, "forbidden host",
       "rejectedHost"},
      {"six port digits",
       head("POST /mcp HTTP/1.1", "Host: 127.0.0.1:" + six_digit_port + "\r\n" + auth), 403,
       "forbidden host", "rejectedHost"},
      {"origin null", head("POST /mcp HTTP/1.1", host + "Origin: null\r\n" + auth), 403,
       "forbidden origin", "rejectedOrigin"},
      {"own origin and a bad token",
       head("POST /mcp HTTP/1.1",
            host + "Origin: http://127.0.0.1:" + p + "\r\nAuthorization: Bearer wrong-token\r\n"),
       403, "forbidden origin", "rejectedOrigin"},
      {"no token", head("POST /mcp HTTP/1.1", host), 401, "unauthorized", "rejectedToken"},
      {"no token, wrong path", head("POST /other HTTP/1.1", host), 401, "unauthorized",
       "rejectedToken"},
      {"unknown token",
       head("POST /mcp HTTP/1.1", host + "Authorization: Bearer qrl_unknown_token\r\n"), 401,
       "unauthorized", "rejectedToken"},
      {"lower-case scheme",
       head("POST /mcp HTTP/1.1", host + "Authorization: bearer " + kToken + "\r\n"), 401,
       "unauthorized", "rejectedToken"},
      {"two spaces", head("POST /mcp HTTP/1.1", host + "Authorization: Bearer  " + kToken + "\r\n"),
       401, "unauthorized", "rejectedToken"},
      {"two authorization lines", head("POST /mcp HTTP/1.1", host + auth + auth), 401,
       "unauthorized", "rejectedToken"},
      {"query string", head("POST /mcp?x=1 HTTP/1.1", host + auth), 404, "not found",
       "rejectedPath"},
      {"trailing slash", head("POST /mcp/ HTTP/1.1", host + auth), 404, "not found",
       "rejectedPath"},
      {"other path, other method", head("GET /other HTTP/1.1", host + auth), 404, "not found",
       "rejectedPath"},
      {"get", head("GET /mcp HTTP/1.1", host + auth), 405, "method not allowed", "rejectedMethod"},
      {"declared length over the limit",
       "POST /mcp HTTP/1.1\r\n" + host + auth + "Content-Length: 101\r\n\r\n", 413,
       "payload too large", "rejectedSize"},
      // A length the HTTP layer cannot read is still judged in its place among the checks.
      {"a length that is no number", "POST /mcp HTTP/1.1\r\n" + host + auth + "Content-Length: 2x\r\n\r\n{}",
       400, "bad request", "rejectedBad"},
      {"a negative length", "POST /mcp HTTP/1.1\r\n" + host + auth + "Content-Length: -2\r\n\r\n{}", 400,
       "bad request", "rejectedBad"},
      {"a list of lengths", "POST /mcp HTTP/1.1\r\n" + host + auth + "Content-Length: 2, 2\r\n\r\n{}", 400,
       "bad request", "rejectedBad"},
      {"a length past 64 bits",
       "POST /mcp HTTP/1.1\r\n" + host + auth + "Content-Length: 18446744073709551616\r\n\r\n{}", 400,
       "bad request", "rejectedBad"},
      {"a wrong host and a bad length",
       "POST /mcp HTTP/1.1\r\nHost: 0.0.0.0:" + p + "\r\n" + auth + "Content-Length: x\r\n\r\n", 403,
       "forbidden host", "rejectedHost"},
      {"no token and a bad length", "POST /mcp HTTP/1.1\r\n" + host + "Content-Length: x\r\n\r\n", 401,
       "unauthorized", "rejectedToken"},
      {"a first length over the limit and a second one",
       "POST /mcp HTTP/1.1\r\n" + host + auth + "Content-Length: 101\r\nContent-Length: 2\r\n\r\n{}", 413,
       "payload too large", "rejectedSize"},
  };
  // Built up from the table, so a new case needs no change to the totals below.
  std::map<std::string, int> expected_counts;
  for (const auto& c : cases) {
    const auto answer = round_trip(port, c.request);
    EXPECT_EQ(answer.status, c.status) << c.name;
    EXPECT_EQ(answer.body, std::string(R"({"error":")") + c.message + "\"}") << c.name;
    EXPECT_EQ(answer.header("content-type") ? *answer.header("content-type") : "",
              "application/json")
        << c.name;
    EXPECT_EQ(answer.header("cache-control") ? *answer.header("cache-control") : "", "no-store")
        << c.name;
    EXPECT_EQ(answer.header("connection") ? *answer.header("connection") : "", "close") << c.name;
    EXPECT_EQ(
        answer.header("x-content-type-options") ? *answer.header("x-content-type-options") : "",
        "nosniff")
        << c.name;
    // The two conditional headers are checked in both directions: www-authenticate must be there
    // on a 401 and absent otherwise, and allow must name POST on a 405 and be absent otherwise.
    EXPECT_EQ(answer.header("www-authenticate") != nullptr, c.status == 401) << c.name;
    EXPECT_EQ(answer.header("allow") ? *answer.header("allow") : "", c.status == 405 ? "POST" : "")
        << c.name;
    ++expected_counts[c.counter];
  }
  const json counters = stats();
  EXPECT_EQ(counters["requests"], cases.size());
  for (const char* name :
       {"rejectedHost", "rejectedOrigin", "rejectedToken", "rejectedMethod", "rejectedPath",
        "rejectedSize", "rejectedBusy", "rejectedBad", "forwarded"}) {
    // A counter that no case names is created here as 0, so rejectedBusy and forwarded must not
    // have moved.
    EXPECT_EQ(counters[name], expected_counts[name]) << name;
  }
  // No refused request may reach the page.
  EXPECT_TRUE(channel->messages().empty());
}

TEST_F(RelayFixture, LoopbackHostSpellingsAreForwarded) {
  start_relay();
  const std::string p = std::to_string(port);
  // Follows the relay's own numbering, so it must grow only for requests that are really sent.
  std::uint64_t id = 0;
  for (const std::string& host :
       {"LOCALHOST:" + p, "[::1]:" + p, "127.0.0.1:0" + p, "localhost:" + p}) {
    auto request = "POST /mcp HTTP/1.1\r\nHost: " + host + "\r\nAuthorization: Bearer " + kToken +
                   "\r\nContent-Length: 0\r\n\r\n";
    if (host.size() - host.rfind(':') - 1 > 5)
      continue;  // a five-digit port with a leading zero is six digits
    // round_trip() blocks until the answer comes, so it needs its own thread while this one plays
    // the page.
    auto agent = std::async(std::launch::async, [&] { return round_trip(port, request); });
    ++id;
    auto event =
        channel->wait_for([&](const json& m) { return m["type"] == "request" && m["id"] == id; });
    ASSERT_TRUE(event) << host;
    // The host, authorization and length lines sent above are not passed on to the page.
    EXPECT_EQ((*event)["headers"], json::array()) << host;
    EXPECT_EQ((*event)["body"], "") << host;
    ASSERT_TRUE(respond(id, 204, json::array(), "").ok);
    EXPECT_EQ(agent.get().status, 204u) << host;
  }
  // An absolute-form target with the endpoint's path is the endpoint too.
  auto agent = std::async(std::launch::async, [&] {
    return round_trip(port, "POST http://127.0.0.1:" + p + "/mcp HTTP/1.1\r\nHost: 127.0.0.1:" + p +
                                "\r\nAuthorization: Bearer " + kToken +
                                "\r\nContent-Length: 0\r\n\r\n");
  });
  ++id;
  ASSERT_TRUE(
      channel->wait_for([&](const json& m) { return m["type"] == "request" && m["id"] == id; }));
  ASSERT_TRUE(respond(id, 200, json::array(), "").ok);
  EXPECT_EQ(agent.get().status, 200u);
}

// Covers two details of the HTTP layer: Content-Length +2 is read as 2, and a Date header supplied
// by the page goes out once, with no second one from the relay.
TEST_F(RelayFixture, ALengthWithAPlusSignIsReadAndTheReplysOwnDateIsTheOneSent) {
  start_relay();
  const std::string p = std::to_string(port);
  auto agent = std::async(std::launch::async, [&] {
    return round_trip(port, "POST /mcp HTTP/1.1\r\nHost: 127.0.0.1:" + p + "\r\nAuthorization: Bearer " + kToken +
                                "\r\nContent-Length: +2\r\n\r\n{}");
  });
  auto event = channel->wait_for_request();
  ASSERT_TRUE(event);
  EXPECT_EQ((*event)["body"], "{}");
  const std::string date = "Sun, 06 Nov 1994 08:49:37 GMT";
  ASSERT_TRUE(respond((*event)["id"], 200, json::array({json::array({"Date", date})}), "").ok);
  const auto answer = agent.get();
  EXPECT_EQ(answer.status, 200u);
  std::size_t dates = 0;
  // Searches the raw bytes because header() stops at the first match and would hide a duplicate.
  // The leading line break keeps the search to the start of a header line.
  for (std::size_t at = answer.raw.find("\r\ndate:"); at != std::string::npos; at = answer.raw.find("\r\ndate:", at + 1))
    ++dates;
  EXPECT_EQ(dates, 1u) << answer.raw;
  EXPECT_EQ(answer.header("date") ? *answer.header("date") : "", date);
}

TEST_F(RelayFixture, BodiesAreLimitedInSizeAndMustBeUtf8) {
  start_relay(limits_json(16, 1024, 100'000, 8));
  const std::string head = "POST /mcp HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
                           "\r\nAuthorization: Bearer " + kToken + "\r\n";
  // A chunked body declares no total, so the limit has to be applied as data arrives. Chunk size
  // 10 is hexadecimal for 16 bytes, which just fits the limit of 16; the next chunk of one byte
  // makes 17.
  auto over = round_trip(
      port,
      head + "Transfer-Encoding: chunked\r\n\r\n10\r\n0123456789abcdef\r\n1\r\nx\r\n0\r\n\r\n");
  EXPECT_EQ(over.status, 413u);
  EXPECT_EQ(over.body, R"({"error":"payload too large"})");
  // C3 opens a two-byte UTF-8 sequence, but 28 is not a continuation byte.
  auto not_utf8 = round_trip(port, head + "Content-Length: 2\r\n\r\n\xC3\x28");
  EXPECT_EQ(not_utf8.status, 400u);
  EXPECT_EQ(not_utf8.body, R"({"error":"bad request"})");

  // Exactly 16 bytes are accepted, so the limit is inclusive, and the two chunks' framing does not
  // count towards it.
  auto agent = std::async(std::launch::async, [&] {
    return round_trip(
        port, head + "Transfer-Encoding: chunked\r\n\r\n10\r\n0123456789abcdef\r\n0\r\n\r\n");
  });
  auto event = channel->wait_for_request();
  ASSERT_TRUE(event);
  EXPECT_EQ((*event)["body"], "0123456789abcdef");
  // Id 1 shows that the two refused bodies before it used up no id.
  ASSERT_TRUE(respond(1, 200, json::array(), "").ok);
  EXPECT_EQ(agent.get().status, 200u);
  const json counters = stats();
  EXPECT_EQ(counters["rejectedSize"], 1);
  EXPECT_EQ(counters["rejectedBad"], 1);
  EXPECT_EQ(counters["forwarded"], 1);
}

TEST_F(RelayFixture, AnAgentThatExpectsContinueGetsItOnceTheChecksHavePassed) {
  start_relay();
  asio::io_context io;
  asio::ip::tcp::socket agent(io);
  agent.connect({asio::ip::address_v4::loopback(), port});
  const std::string head = "POST /mcp HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
                           "\r\nAuthorization: Bearer " + kToken +
                           "\r\nExpect: 100-continue\r\nContent-Length: 2\r\n\r\n";
  asio::write(agent, asio::buffer(head));
  // The interim answer is 21 characters plus two line breaks, 25 bytes. The read returns only when
  // all of them are there, and the body is sent after that, so a relay that waited for the body
  // first would hang the test.
  std::string interim(25, '\0');
  asio::read(agent, asio::buffer(interim));
  EXPECT_EQ(interim, "HTTP/1.1 100 Continue\r\n\r\n");
  asio::write(agent, asio::buffer(std::string("{}")));
  auto event =
      channel->wait_for([](const json& m) { return m["type"] == "request" && m["body"] == "{}"; });
  ASSERT_TRUE(event);
  EXPECT_TRUE(respond((*event)["id"], 200, json::array(), "ok").ok);
}

TEST_F(RelayFixture, TheHttpLayerRefusesBrokenHeadsBeforeTheHandlerSeesThem) {
  start_relay();
  const std::string p = std::to_string(port);
  // One header line of more than 33,000 bytes is too much for the head and gives 431.
  const auto too_large =
      round_trip(port, "POST /mcp HTTP/1.1\r\nHost: 127.0.0.1:" + p +
                           "\r\nX-Big: " + std::string(33'000, 'a') + "\r\n\r\n");
  EXPECT_EQ(too_large.status, 431u);
  EXPECT_EQ(round_trip(port, "P@ST /mcp HTTP/1.1\r\nHost: 127.0.0.1:" + p + "\r\n\r\n").status,
            400u);
  EXPECT_EQ(round_trip(port, "POST /mcp HTTX/1.1\r\nHost: 127.0.0.1:" + p + "\r\n\r\n").status,
            400u);
  // The opening bytes of an HTTP/2 connection get no answer at all, only a close.
  const auto preface = round_trip(port, "PRI * HTTP/2.0\r\n\r\nSM\r\n\r\n");
  EXPECT_FALSE(preface.answered) << preface.raw;
  // Heads refused at this level are not counted as requests, unlike the refusals in the table
  // test.
  EXPECT_EQ(stats()["requests"], 0);

  // Two requests on one connection: one answer, then the connection closes.
  const std::string refused = "GET /mcp HTTP/1.1\r\nHost: 127.0.0.1:" + p + "\r\n\r\n";
  const auto answer = round_trip(port, refused + refused);
  EXPECT_EQ(answer.status, 401u);
  // Starting at position 1 skips the first status line, so another match would mean a second
  // answer.
  EXPECT_EQ(answer.raw.find("HTTP/1.1", 1), std::string::npos);
  EXPECT_EQ(stats()["requests"], 1);
}

// The 33rd connection is closed without an answer, and closing one of the 32 makes room again. The
// system can complete a connect before the relay has accepted it, which is why the test pauses
// before it tries one more.
TEST_F(RelayFixture, AtMostThirtyTwoConnectionsAreOpenAtOnce) {
  start_relay();
  asio::io_context io;
  std::vector<asio::ip::tcp::socket> idle;
  for (int i = 0; i < 32; ++i) {
    idle.emplace_back(io).connect({asio::ip::address_v4::loopback(), port});
  }
  // Give the relay time to admit all 32.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  const auto refused = round_trip(port, valid_post());
  EXPECT_FALSE(refused.answered);
  idle.front().close();
  HttpAnswer served;
  // The relay frees the place only once it notices the close, so the test tries up to 50 times, 20
  // ms apart. A request without a token is enough, since a 401 proves that the connection was
  // served.
  for (int attempt = 0; attempt < 50 && !served.answered; ++attempt) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    served = round_trip(port, post_request(port, "", "{}"));
  }
  EXPECT_EQ(served.status, 401u);
  // The loop stops at the first answer and connections turned away are not counted, so just one
  // request is seen.
  EXPECT_EQ(stats()["requests"], 1);
}

TEST_F(RelayFixture, RequestsBeyondTheInflightLimitAreBusy) {
  start_relay(limits_json(1024, 1024, 100'000, 2));
  std::vector<std::future<HttpAnswer>> waiting;
  for (std::uint64_t id = 1; id <= 2; ++id) {
    waiting.push_back(
        std::async(std::launch::async, [&] { return round_trip(port, valid_post()); }));
    // Waiting for each event before the next request starts makes the ids certain and ensures that
    // both places are taken before the third request.
    ASSERT_TRUE(
        channel->wait_for([&](const json& m) { return m["type"] == "request" && m["id"] == id; }));
  }
  const auto busy = round_trip(port, valid_post());
  EXPECT_EQ(busy.status, 503u);
  EXPECT_EQ(busy.body, R"({"error":"busy"})");
  EXPECT_EQ(round_trip(port, post_request(port, "", "{}")).status,
            401u);  // refused earlier: not busy
  // Both requests held open must still complete normally after another was turned away as busy.
  for (std::uint64_t id = 1; id <= 2; ++id)
    ASSERT_TRUE(respond(id, 200, json::array(), "").ok);
  for (auto& agent : waiting)
    EXPECT_EQ(agent.get().status, 200u);
  EXPECT_EQ(stats()["rejectedBusy"], 1);
}

TEST_F(RelayFixture, SlowAgentsAreCutOff) {
  // Both slow agents run at the same time, so the test takes about as long as the longer limit,
  // not the sum. Their own 30-second timeouts lie well beyond the relay's limits, so that the
  // relay is the one to end the exchange.
  start_relay();
  // A head that never completes: closed after ten seconds without an answer.
  auto partial_head = std::async(std::launch::async, [&] {
    return round_trip(port, "POST /mcp HTTP/1.1\r\nHost: 127.0.0.1:", std::chrono::seconds(30));
  });
  // A body that stops arriving: 400 fifteen seconds after the checks.
  auto partial_body = std::async(std::launch::async, [&] {
    // Drops the last byte, so the head promises two bytes and only one arrives.
    return round_trip(
        port,
        post_request(port, kToken, "{}").substr(0, post_request(port, kToken, "{}").size() - 1),
        std::chrono::seconds(30));
  });
  const auto started = std::chrono::steady_clock::now();
  const auto head_answer = partial_head.get();
  EXPECT_FALSE(head_answer.answered);
  // The clock starts after both agents were launched, so the measured time can fall a little short
  // of the ten seconds. The bounds of 9 and 14 leave one second for that.
  EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::seconds(9));
  const auto body_answer = partial_body.get();
  EXPECT_EQ(body_answer.status, 400u);
  EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::seconds(14));
  const json counters = stats();
  // Only the request with a complete head is counted; the partial head shows up in no counter
  // checked here.
  EXPECT_EQ(counters["requests"], 1);
  EXPECT_EQ(counters["rejectedBad"], 1);
  EXPECT_EQ(counters["forwarded"], 0);
}

}  // namespace
}  // namespace quorl::relay::testing
