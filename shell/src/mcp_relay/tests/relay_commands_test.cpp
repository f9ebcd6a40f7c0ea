// The relay commands: start, stop, tokens, replies and statistics, against a real relay.
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/write.hpp>
#include <future>

#include "relay_fixture.h"

namespace quorl::relay::testing {
namespace {

using nlohmann::json;

// Each test calls the relay's commands while HTTP requests reach it over loopback sockets, so both
// ends of an exchange are checked. A request that passes the checks shows up on the recording
// channel under an id counted from 1, and its HTTP caller stays blocked until respond names that
// id. The agent side therefore runs in std::async wherever the test itself has to reply.
// Rejections are either short codes or argument text that names the command. limits_with
// overwrites one member of a valid set, so a case can fail for that member alone.
json limits_with(const char* member, json value) {
  json limits = limits_json(1, 1, 1, 1);
  limits[member] = std::move(value);
  return limits;
}

// The refused starts run while a relay is serving on the fixture's port. The request and the
// statistics at the end show whether that relay outlived them.
TEST_F(RelayFixture, StartRefusesBadArgumentsWithoutTouchingTheRunningRelay) {
  start_relay();
  struct Case {
    const char* name;
    json args;
    bool shell_error;  // the shell's argument text rather than a relay code
  };
  const json good = limits_json(1, 1, 1, 1);
  // Erasing the member differs from setting it to 0: an absent member is a shape error with
  // argument text, while a zero decodes and is then refused as bad_args.
  json missing_member = good;
  missing_member.erase("maxInflight");
  // Values that decode but break a rule give bad_args: 1023 fits a 16-bit port and is still
  // refused. Values of the wrong type, shape or integer range, such as 65536 or 1.5, fail in
  // decoding and give text instead. The array form lists maxBodyBytes, maxResponseBytes,
  // requestTimeoutMs and maxInflight in that order, so {1, 1, 0, 1} has a zero timeout.
  const std::vector<Case> cases = {
      {"port 1023", {{"port", 1023}, {"limits", good}}, false},
      {"maxInflight 0", {{"port", 4000}, {"limits", limits_with("maxInflight", 0)}}, false},
      {"maxBodyBytes 0", {{"port", 4000}, {"limits", limits_with("maxBodyBytes", 0)}}, false},
      {"requestTimeoutMs 0 in array form", {{"port", 4000}, {"limits", {1, 1, 0, 1}}}, false},
      {"port 65536", {{"port", 65536}, {"limits", good}}, true},
      {"port -1", {{"port", -1}, {"limits", good}}, true},
      {"port missing", {{"limits", good}}, true},
      {"maxInflight missing", {{"port", 4000}, {"limits", missing_member}}, true},
      {"maxBodyBytes as text",
       {{"port", 4000}, {"limits", limits_with("maxBodyBytes", "1")}},
       true},
      {"maxBodyBytes 1.5", {{"port", 4000}, {"limits", limits_with("maxBodyBytes", 1.5)}}, true},
      {"maxResponseBytes -1",
       {{"port", 4000}, {"limits", limits_with("maxResponseBytes", -1)}},
       true},
      {"limits as an array of three", {{"port", 4000}, {"limits", {1, 1, 1}}}, true},
      {"limits as a number", {{"port", 4000}, {"limits", 5}}, true},
  };
  for (const auto& c : cases) {
    auto outcome =
        call([&](auto done) { relay->start(c.args, std::make_shared<RecordingChannel>(), done); });
    ASSERT_FALSE(outcome.ok) << c.name;
    if (c.shell_error) {
      EXPECT_NE(outcome.rejection.find("mcp_relay_start"), std::string::npos)
          << c.name << ": " << outcome.rejection;
    } else {
      EXPECT_EQ(outcome.rejection, "bad_args") << c.name;
    }
  }
  // The same relay still serves, with its tokens and counters.
  EXPECT_EQ(round_trip(port, post_request(port, "", "{}")).status, 401u);
  // A request answered 401 still counts, so the total is 1.
  EXPECT_EQ(stats()["requests"], 1);
}

// A failed start is not rolled back: the relay that was running before it is gone as well, and
// stats answers not_running.
TEST_F(RelayFixture, StartOnAPortTakenByAnotherProgramAnswersPortInUseAndLeavesTheSlotEmpty) {
  start_relay();
  boost::asio::io_context io;
  const auto other_port = free_port();
  // The acceptor binds and listens in its constructor and has to stay alive until the start has
  // been answered, or the port would be free again.
  boost::asio::ip::tcp::acceptor other(io, {boost::asio::ip::address_v4::loopback(), other_port});
  auto outcome = call([&](auto done) {
    relay->start({{"port", other_port}, {"limits", limits_json(1, 1, 1, 1)}}, channel, done);
  });
  EXPECT_EQ(outcome.rejection, "port_in_use");
  EXPECT_EQ(call([&](auto done) { relay->stats(done); }).rejection, "not_running");
}

TEST_F(RelayFixture, AcceptsLimitsAsAnArrayAndCapsThemSilently) {
  // This start needs its own limits and array form, so it repeats the fixture's retry loop.
  // Setting port back to 0 after a failure keeps the loop going and lets the assertion below
  // notice that no attempt worked.
  for (int attempt = 0; attempt < 5 && !port; ++attempt) {
    port = free_port();
    auto outcome = start({5'000'000, 10'000'000, 300'000, 100}, channel);
    if (!outcome.ok)
      port = 0;
  }
  ASSERT_NE(port, 0);
  set_tokens({digest_hex(kToken)});
  // The body cap is 1 MiB: one byte more is refused from the declared length alone.
  const std::string head = "POST /mcp HTTP/1.1\r\nHost: localhost:" + std::to_string(port) +
                           "\r\nAuthorization: Bearer " + kToken + "\r\nContent-Length: ";
  // 1048577 is 1024 * 1024 + 1. It lies far below the 5,000,000 asked for at start, so a 413
  // proves that the cap replaced the requested limit. No body follows the head, so a relay that
  // waited for one would not answer here.
  auto over = round_trip(port, head + "1048577\r\n\r\n");
  EXPECT_EQ(over.status, 413u);
  EXPECT_EQ(over.body, R"({"error":"payload too large"})");
}

TEST_F(RelayFixture, StatsRightAfterStartAreZeroAndTokensAreRefusedUntilDigestsArrive) {
  start_relay();
  // start_relay has already installed the digest of kToken, so the empty list takes it away again
  // before the request is sent.
  ASSERT_TRUE(set_tokens({}).ok);
  // Comparing the dumped text pins the member names and their order too, because ordered_json
  // keeps the order of insertion.
  EXPECT_EQ(
      stats().dump(),
      R"({"requests":0,"forwarded":0,"rejectedHost":0,"rejectedOrigin":0,"rejectedToken":0,)"
      R"("rejectedMethod":0,"rejectedPath":0,"rejectedSize":0,"rejectedBusy":0,"rejectedBad":0,)"
      R"("timeouts":0,"cancelled":0})");
  auto answer = round_trip(port, valid_post());
  EXPECT_EQ(answer.status, 401u);
  EXPECT_EQ(*answer.header("www-authenticate"), R"(Bearer realm="quorl-mcp")");
}

TEST_F(RelayFixture, SetTokensReplacesTheWholeSetOrNothing) {
  // The digest is malformed as well, yet the answer is not_running: with no relay in the slot,
  // that outcome wins over bad_args.
  EXPECT_EQ(set_tokens({"not even hex"}).rejection, "not_running");
  start_relay();
  const std::string good = digest_hex(kToken);
  std::string upper = good;
  for (auto& c : upper)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  struct Case {
    const char* name;
    std::vector<std::string> digests;
  };
  // The limits are 256 entries and exactly 64 hex digits. The plus sign, the letter g and the last
  // case all keep the length at 64 (62 digits plus a blank and a 0), so only their characters can
  // fail. The last case also needs the check to reach the final entry before anything is replaced.
  const std::vector<Case> refused = {
      {"257 entries", std::vector<std::string>(257, good)},
      {"63 characters", {good.substr(1)}},
      {"65 characters", {good + "0"}},
      {"a plus sign", {"+" + good.substr(1)}},
      {"the letter g", {"g" + good.substr(1)}},
      {"only the last entry bad", {good, good, good.substr(2) + " 0"}},
  };
  for (const auto& c : refused)
    EXPECT_EQ(set_tokens(c.digests).rejection, "bad_args") << c.name;
  // The previous set is still in force.
  auto agent = std::async(std::launch::async, [&] { return round_trip(port, valid_post()); });
  ASSERT_TRUE(channel->wait_for_request());
  ASSERT_TRUE(respond(1, 200, json::array(), "").ok);
  EXPECT_EQ(agent.get().status, 200u);

  // 256 entries is the largest list accepted, and repeated digests are no error.
  EXPECT_TRUE(set_tokens(std::vector<std::string>(256, upper)).ok);
  ASSERT_TRUE(set_tokens({}).ok);
  EXPECT_EQ(round_trip(port, valid_post()).status, 401u);
  // Upper-case hex names the same digest.
  ASSERT_TRUE(set_tokens({digest_hex("another-token"), upper}).ok);
  agent = std::async(std::launch::async, [&] { return round_trip(port, valid_post()); });
  // The channel keeps what it has recorded, so the wait names id 2 to avoid matching the first
  // request again. The request answered 401 in between used up no id.
  ASSERT_TRUE(
      channel->wait_for([](const json& m) { return m["type"] == "request" && m["id"] == 2; }));
  ASSERT_TRUE(respond(2, 200, json::array(), "").ok);
  EXPECT_EQ(agent.get().status, 200u);
}

TEST_F(RelayFixture, ForwardsARequestAndWritesTheReplyWithTheFixedHeaders) {
  start_relay();
  // The body mixes a two-byte UTF-8 character with a quote, a backslash, a newline and a tab, so
  // it tests both the escaping and what passes through unescaped.
  const std::string kBody = "caf\xC3\xA9 \"x\" \\ \n\t";
  auto pending = std::async(std::launch::async, [&] {
    return round_trip(port, valid_post(kBody, "X-Trace: abc\r\nCookie: s=1\r\nOrigin-Note: n\r\n"));
  });
  auto event = channel->wait_for_request();
  ASSERT_TRUE(event);
  EXPECT_EQ((*event)["id"], 1);
  EXPECT_EQ((*event)["token"], kToken);
  EXPECT_EQ((*event)["body"], kBody);
  // Cookie is dropped and names arrive in lower case. Origin-Note is kept, so a name that merely
  // begins with "origin" is not filtered. The token travels in its own field and not among the
  // headers.
  EXPECT_EQ((*event)["headers"],
            json::parse(
                R"([["content-type","application/json"],["x-trace","abc"],["origin-note","n"]])"));
  // The raw text is compared as well because parsing would hide member order and escaping: é stays
  // as its two bytes, while the quote, backslash, newline and tab are escaped.
  EXPECT_EQ(
      channel->texts().front(),
      R"({"type":"request","id":1,"token":")" + std::string(kToken) +
          R"(","headers":[["content-type","application/json"],["x-trace","abc"],["origin-note","n"]],)"
          R"("body":"caf)"
          "\xC3\xA9"
          R"( \"x\" \\ \n\t"})");

  // Each header tests one rule: cookies and cross-origin headers are dropped, the last of two vary
  // lines wins, and the relay's own cache-control, connection and content-length replace the
  // reply's. The JSON escape in x-bad becomes a real newline, which could otherwise start a new
  // header line.
  const json headers = json::parse(R"([["Content-Type","application/json"],["X-Request-Id","r1"],
      ["Set-Cookie","a=b"],["Access-Control-Allow-Origin","*"],["vary","a"],["vary","b"],
      ["Cache-Control","max-age=60"],["Connection","keep-alive"],["Content-Length","5"],["x-bad","a\nb"]])");
  ASSERT_TRUE(respond(1, 200, headers, R"({"ok":true})").ok);
  // The first reply uses up the pending entry, so a second one for the same id finds nothing,
  // whether or not the agent has read its answer yet.
  EXPECT_EQ(respond(1, 200, json::array(), "again").rejection, "unknown_request");

  auto answer = pending.get();
  EXPECT_EQ(answer.status, 200u);
  EXPECT_EQ(answer.body, R"({"ok":true})");
  EXPECT_EQ(*answer.header("content-type"), "application/json");
  EXPECT_EQ(*answer.header("x-request-id"), "r1");
  EXPECT_EQ(*answer.header("vary"), "b");
  EXPECT_EQ(*answer.header("cache-control"), "no-store");
  EXPECT_EQ(*answer.header("x-content-type-options"), "nosniff");
  EXPECT_EQ(*answer.header("connection"), "close");
  // {"ok":true} is 11 bytes long; the reply's own claim of 5 is ignored.
  EXPECT_EQ(*answer.header("content-length"), "11");
  EXPECT_TRUE(answer.header("date"));
  for (const char* absent : {"set-cookie", "access-control-allow-origin", "x-bad"}) {
    EXPECT_FALSE(answer.header(absent)) << absent;
  }
  EXPECT_EQ(stats()["forwarded"], 1);
}

TEST_F(RelayFixture, RepliesThatBreakALimitBecome502) {
  // The second limit allows 8 response bytes, which the cases meet exactly or exceed by one.
  start_relay(limits_json(1024, 8, 100'000, 8));
  struct Case {
    const char* name;
    unsigned status;
    std::size_t header_count;
    std::string body;
    unsigned expected_status;
    std::string expected_body;
  };
  // Statuses 200 to 999 and at most 32 headers are accepted. The second case breaks all three
  // rules and gets "response too large", so the size is judged first.
  const std::vector<Case> cases = {
      {"body at the limit", 999, 32, "12345678", 999, "12345678"},
      {"body over the limit, status also bad", 100, 40, "123456789", 502,
       R"({"error":"response too large"})"},
      {"status 199", 199, 0, "", 502, R"({"error":"bad reply"})"},
      {"status 1000", 1000, 0, "", 502, R"({"error":"bad reply"})"},
      {"33 headers", 200, 33, "", 502, R"({"error":"bad reply"})"},
  };
  std::uint64_t id = 0;
  for (const auto& c : cases) {
    auto pending = std::async(std::launch::async, [&] { return round_trip(port, valid_post()); });
    // Each round sends one request, so this counter follows the ids the relay hands out, starting
    // at 1.
    ++id;
    ASSERT_TRUE(channel->wait_for([&](const json& m) {
      return m["type"] == "request" && m["id"] == id;
    })) << c.name;
    // Starting from an array keeps a reply without headers as [] and not null. The set-cookie
    // lines count towards the limit of 32 even though they are not passed on.
    json headers = json::array();
    for (std::size_t i = 0; i < c.header_count; ++i)
      headers.push_back({"set-cookie", "x"});
    // respond succeeds even when the agent gets a 502, so the front end does not learn from the
    // outcome that its reply was replaced.
    ASSERT_TRUE(respond(id, c.status, headers, c.body).ok) << c.name;
    auto answer = pending.get();
    EXPECT_EQ(answer.status, c.expected_status) << c.name;
    EXPECT_EQ(answer.body, c.expected_body) << c.name;
  }
  EXPECT_EQ(respond(1, 200, json::array(), "").rejection, "unknown_request");
  // Ids start at 1, so 0 never belongs to a request.
  EXPECT_EQ(respond(0, 200, json::array(), "").rejection, "unknown_request");
  // Id 1 is long answered, yet the rejection is about the status: the arguments are decoded before
  // the id is looked up. The same holds for the missing body below.
  EXPECT_NE(respond(1, 65536, json::array(), "").rejection.find("status"), std::string::npos);
  EXPECT_NE(call([&](auto done) {
              relay->respond({{"id", 1}, {"status", 200}, {"headers", json::array()}}, done);
            }).rejection.find("body"),
            std::string::npos);
}

TEST_F(RelayFixture, AReplyThatComesAfterTheTimeoutIsRefusedAndTheFrontEndIsTold) {
  start_relay(limits_json(1024, 1024, 200, 8));
  // No reply is sent, so the call can run on this thread; the 200 ms timeout ends it.
  auto answer = round_trip(port, valid_post());
  EXPECT_EQ(answer.status, 504u);
  EXPECT_EQ(answer.body, R"({"error":"timeout"})");
  EXPECT_TRUE(channel->wait_for_cancel(1));
  EXPECT_EQ(respond(1, 200, json::array(), "late").rejection, "unknown_request");
  // The counters are not exclusive: this one request appears as forwarded, timed out and
  // cancelled.
  auto counters = stats();
  EXPECT_EQ(counters["forwarded"], 1);
  EXPECT_EQ(counters["timeouts"], 1);
  EXPECT_EQ(counters["cancelled"], 1);
}

TEST_F(RelayFixture, ARefusedEventIsAnswered503AndCountedAsCancelled) {
  start_relay();
  channel->refuse_messages(true);
  auto answer = round_trip(port, valid_post());
  EXPECT_EQ(answer.status, 503u);
  EXPECT_EQ(answer.body, R"({"error":"unavailable"})");
  auto counters = stats();
  // A request counts as forwarded only once the channel has taken its event, so this one is
  // cancelled without ever being forwarded.
  EXPECT_EQ(counters["forwarded"], 0);
  EXPECT_EQ(counters["cancelled"], 1);
}

TEST_F(RelayFixture, AnAgentThatHangsUpWhileWaitingCancelsItsRequest) {
  start_relay();
  boost::asio::io_context io;
  boost::asio::ip::tcp::socket socket(io);
  socket.connect({boost::asio::ip::address_v4::loopback(), port});
  boost::asio::write(socket, boost::asio::buffer(valid_post()));
  ASSERT_TRUE(channel->wait_for_request());
  // Only the sending half is closed. The relay reads the end of the stream while the request is
  // pending and treats it as a hang-up, and the test can still read what the relay does with the
  // connection.
  socket.shutdown(boost::asio::ip::tcp::socket::shutdown_send);
  EXPECT_TRUE(channel->wait_for_cancel(1));
  std::array<char, 64> buffer{};
  boost::system::error_code ec;
  // The overload with an error code reports the closed connection through ec, where the other one
  // would throw.
  EXPECT_EQ(socket.read_some(boost::asio::buffer(buffer), ec), 0u);  // closed without an answer
  EXPECT_EQ(respond(1, 200, json::array(), "").rejection, "unknown_request");
  EXPECT_EQ(stats()["cancelled"], 1);
}

TEST_F(RelayFixture, StopWithRequestsPendingClosesTheirConnectionsAndCancelsEachOnce) {
  start_relay();
  std::vector<std::future<HttpAnswer>> agents;
  for (int i = 0; i < 5; ++i) {
    agents.push_back(
        std::async(std::launch::async, [&] { return round_trip(port, valid_post()); }));
  }
  // All five must be pending before the stop, or a request still on its way would never get a
  // cancel event. The default limit of 8 in flight leaves room for them.
  for (std::uint64_t id = 1; id <= 5; ++id) {
    ASSERT_TRUE(
        channel->wait_for([&](const json& m) { return m["type"] == "request" && m["id"] == id; }));
  }
  ASSERT_TRUE(call([&](auto done) { relay->stop(done); }).ok);
  for (auto& agent : agents)
    EXPECT_FALSE(agent.get().answered);
  // Nothing waits here: the cancel events have to be recorded by the time stop has answered and
  // the agents' connections have ended.
  for (std::uint64_t id = 1; id <= 5; ++id) {
    auto cancels = 0;
    for (const auto& m : channel->messages())
      cancels += (m["type"] == "cancel" && m["id"] == id);
    EXPECT_EQ(cancels, 1) << id;
  }
  EXPECT_TRUE(channel->closed());
  EXPECT_EQ(respond(1, 200, json::array(), "").rejection, "not_running");
  EXPECT_EQ(call([&](auto done) { relay->stats(done); }).rejection, "not_running");
  // Stopping an empty slot succeeds. The fixture's TearDown depends on it, since it stops the
  // relay once more after this test.
  EXPECT_TRUE(call([&](auto done) { relay->stop(done); }).ok);
  // The port is free again.
  boost::asio::io_context io;
  // The constructor throws if the port cannot be bound, which fails the test.
  boost::asio::ip::tcp::acceptor reuse(io, {boost::asio::ip::address_v4::loopback(), port});
}

TEST_F(RelayFixture, ARestartStopsTheOldRelayAndStartsAFreshOneOnTheSamePort) {
  start_relay();
  auto agent = std::async(std::launch::async, [&] { return round_trip(port, valid_post()); });
  ASSERT_TRUE(channel->wait_for_request());
  auto second_channel = std::make_shared<RecordingChannel>();
  // start uses the fixture's port member, which still holds the old relay's port, so the new relay
  // can bind only after the old one has let go of it.
  auto outcome = start(limits_json(1024, 1024, 100'000, 8), second_channel);
  ASSERT_TRUE(outcome.ok) << outcome.rejection;
  EXPECT_EQ(outcome.value, port);
  EXPECT_FALSE(agent.get().answered);
  EXPECT_TRUE(channel->wait_for_cancel(1));
  EXPECT_EQ(stats()["requests"], 0);
  set_tokens({digest_hex(kToken)});
  auto again = std::async(std::launch::async, [&] { return round_trip(port, valid_post()); });
  auto event = second_channel->wait_for_request();
  ASSERT_TRUE(event);
  // Numbering begins again at 1, so an id has meaning only within one run of the relay.
  EXPECT_EQ((*event)["id"], 1);
  ASSERT_TRUE(respond(1, 201, json::array(), "").ok);
  EXPECT_EQ(again.get().status, 201u);
}

}  // namespace
}  // namespace quorl::relay::testing
