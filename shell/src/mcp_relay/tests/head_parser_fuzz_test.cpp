// Randomized inputs for the request head parser and the checks that read its result, built with
// AddressSanitizer and UndefinedBehaviorSanitizer: no crash, no hang, and every outcome one the
// relay can answer with.
#include <gtest/gtest.h>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/write.hpp>
#include <future>
#include <random>
#include <set>

#include "head_reader.h"
#include "relay_constants.h"
#include "relay_fixture.h"
#include "request_checks.h"

namespace quorl::relay::testing {
namespace {

constexpr std::uint32_t kSeed = 20261216;

const std::vector<std::string> kSeeds = {
    "POST /mcp HTTP/1.1\r\nHost: 127.0.0.1:4000\r\nAuthorization: Bearer "
    "qrl_abcdefgh\r\nContent-Length: 2\r\n\r\n{}",
    "POST /mcp HTTP/1.1\r\nHost: localhost:4000\r\nTransfer-Encoding: "
    "chunked\r\n\r\n2\r\n{}\r\n0\r\n\r\n",
    "GET http://127.0.0.1:4000/mcp HTTP/1.0\r\nHost: [::1]:4000\r\nX-A: 1\r\nX-A: 2\r\nOrigin: "
    "null\r\n\r\n",
    "PRI * HTTP/2.0\r\n\r\nSM\r\n\r\n",
    "POST /mcp HTTP/1.1\r\nExpect: 100-continue\r\nContent-Length: +5\r\nCookie: a=b\r\n\r\nhello",
};

const std::vector<std::string> kFragments = {"\r\n",
                                             "\r\n\r\n",
                                             ":",
                                             " ",
                                             "\t",
                                             "\n",
                                             "\0",
                                             "\xff",
                                             "\x80",
                                             "Content-Length: 18446744073709551616",
                                             "Content-Length: 1\r\nContent-Length: 2",
                                             "Transfer-Encoding: chunked",
                                             "Host: 127.0.0.1:4000",
                                             "Authorization: Bearer ",
                                             "HTTP/1.1",
                                             "/mcp",
                                             "ffffffffffffffff\r\n",
                                             std::string(40'000, 'a')};

std::string mutate(std::string input, std::mt19937& random) {
  const int edits = 1 + static_cast<int>(random() % 6);
  for (int edit = 0; edit < edits; ++edit) {
    const std::size_t at = input.empty() ? 0 : random() % (input.size() + 1);
    switch (random() % 6) {
      case 0:  // flip a byte
        if (!input.empty())
          input[std::min(at, input.size() - 1)] = static_cast<char>(random() % 256);
        break;
      case 1:  // insert a fragment
        input.insert(at, kFragments[random() % kFragments.size()]);
        break;
      case 2:  // delete a range
        input.erase(at, random() % 16);
        break;
      case 3:  // duplicate a range
        input.insert(at, input.substr(at, random() % 64));
        break;
      case 4:  // truncate
        input.resize(at);
        break;
      default:  // random bytes
        for (std::size_t i = random() % 8; i > 0; --i)
          input.insert(input.begin() + static_cast<long>(std::min(at, input.size())),
                       static_cast<char>(random() % 256));
        break;
    }
  }
  return input;
}

// Feeds the input in chunks of random sizes, as a socket would deliver it: handed over, or read
// straight into the reader's own space (as the connection does), at random.
HeadReader::State feed_in_chunks(HeadReader& reader, std::string_view input, std::mt19937& random) {
  auto state = HeadReader::State::need_more;
  while (state == HeadReader::State::need_more && !input.empty()) {
    std::size_t size =
        std::min({input.size(), reader.room(), 1 + static_cast<std::size_t>(random() % 700)});
    if (random() % 2 == 0) {
      state = reader.feed(input.substr(0, size));
    } else {
      const std::span<char> space = reader.read_space();
      size = std::min(size, space.size());
      input.copy(space.data(), size);
      state = reader.commit(size);
    }
    input.remove_prefix(size);
  }
  return state;
}

TEST(HeadParserFuzz, VerdictsDoNotDependOnHowTheBytesArriveAndChecksNeverMisbehave) {
  std::mt19937 random(kSeed);
  std::map<HeadReader::State, int> seen;
  for (int round = 0; round < 20'000; ++round) {
    std::string input = mutate(kSeeds[random() % kSeeds.size()], random);
    if (random() % 10 == 0)
      input.resize(std::min<std::size_t>(input.size(), random() % 64));
    HeadReader whole;
    const auto all_at_once = whole.feed(std::string_view(input).substr(0, whole.room()));
    HeadReader pieces;
    const auto in_chunks = feed_in_chunks(pieces, input, random);
    // The parser judges the lines of an unfinished head as soon as they arrive in the first read
    // but only once the head is complete in later ones, so an unfinished head may be refused early
    // or wait for more (until the buffer is full). Every other verdict is the same however the
    // bytes arrive.
    const auto early_or_waiting = [](HeadReader::State a, HeadReader::State b) {
      return a == HeadReader::State::bad_request &&
             (b == HeadReader::State::need_more || b == HeadReader::State::too_large);
    };
    if (!early_or_waiting(all_at_once, in_chunks) && !early_or_waiting(in_chunks, all_at_once)) {
      ASSERT_EQ(all_at_once, in_chunks)
          << "seed " << kSeed << " round " << round << ": "
          << nlohmann::json(input).dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
    }
    ++seen[in_chunks];
    if (in_chunks != HeadReader::State::complete)
      continue;

    const HeaderLines lines = pieces.header_lines();
    ASSERT_NE(input.find(pieces.leftover()), std::string::npos);
    host_allowed(lines, 4000);
    has_header(lines, "origin");
    if (auto token = bearer(lines)) {
      ASSERT_GE(token->size(), kMinTokenLength);
      ASSERT_LE(token->size(), kMaxTokenLength);
    }
    const auto& head = pieces.parser().get();
    is_endpoint_target(std::string_view(head.target().data(), head.target().size()));
    declared_length(lines);
    const auto forwarded = forwarded_headers(lines);
    ASSERT_LE(forwarded.size(), kMaxForwardedHeaders);
    for (const auto& [name, value] : forwarded) {
      ASSERT_TRUE(is_visible_ascii(value));
      ASSERT_NE(name, "authorization");
    }
  }
  // The generator reaches every outcome, so the property above is not vacuous.
  EXPECT_EQ(seen.size(), 5u);
}

// The whole relay under the sanitizers: mutated requests from agents that then hang up get one of
// the relay's answers, or none, and the relay keeps serving.
TEST_F(RelayFixture, MutatedRequestsOverSocketsGetOnlyTheRelaysAnswers) {
  start_relay(limits_json(256, 256, 50, 4));
  const std::set<unsigned> allowed = {400, 401, 403, 404, 405, 413, 431, 503, 504};
  std::mt19937 random(kSeed);
  const std::string p = std::to_string(port);
  std::vector<std::string> seeds;
  for (auto seed : kSeeds) {
    for (std::size_t at; (at = seed.find("4000")) != std::string::npos;)
      seed.replace(at, 4, p);
    for (std::size_t at; (at = seed.find("qrl_abcdefgh")) != std::string::npos;)
      seed.replace(at, 12, kToken);
    seeds.push_back(seed);
  }
  for (int batch = 0; batch < 40; ++batch) {
    std::vector<std::future<HttpAnswer>> agents;
    for (int i = 0; i < 8; ++i) {
      std::string request = mutate(seeds[random() % seeds.size()], random);
      agents.push_back(std::async(std::launch::async, [this, request] {
        boost::asio::io_context io;
        boost::asio::ip::tcp::socket socket(io);
        socket.connect({boost::asio::ip::address_v4::loopback(), port});
        boost::system::error_code ec;
        boost::asio::write(socket, boost::asio::buffer(request), ec);
        socket.shutdown(boost::asio::ip::tcp::socket::shutdown_send, ec);
        std::string raw;
        std::array<char, 4096> chunk{};
        for (std::size_t n; (n = socket.read_some(boost::asio::buffer(chunk), ec)) > 0 || !ec;)
          raw.append(chunk.data(), n);
        return parse_answer(raw);
      }));
    }
    for (auto& agent : agents) {
      const auto answer = agent.get();
      if (answer.answered) {
        EXPECT_TRUE(allowed.contains(answer.status)) << answer.raw;
      }
    }
  }
  EXPECT_EQ(round_trip(port, post_request(port, "", "{}")).status, 401u);
}

}  // namespace
}  // namespace quorl::relay::testing
