// A running relay on a free loopback port, with a recording page channel and one accepted token.
#pragma once

#include <gtest/gtest.h>

#include "relay_port_factory.h"
#include "relay_test_support.h"

namespace quorl::relay::testing {

// Gives each test its own runtime, relay and channel, and turns the relay's callback commands into
// calls that return their outcome. start reads the port member, so a port must be chosen first;
// start_relay does that and then installs the digest of kToken, without which valid_post would be
// answered 401.
class RelayFixture : public ::testing::Test {
 protected:
  static constexpr const char* kToken =
      "qrl_0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";

  // This also runs after tests that stopped the relay themselves or never started it.
  void TearDown() override {
    call([&](auto done) { relay->stop(done); });
  }

  shell::CommandOutcome start(const nlohmann::json& limits,
                              std::shared_ptr<shell::PageChannel> on_request) {
    return call([&](auto done) {
      relay->start({{"port", port}, {"limits", limits}}, on_request, done);
    });
  }

  // Starts on a free port (another test may take a port between the look-up and the bind).
  void start_relay(const nlohmann::json& limits = limits_json(524'288, 2'097'152, 100'000, 8)) {
    for (int attempt = 0; attempt < 5; ++attempt) {
      port = free_port();
      auto outcome = start(limits, channel);
      if (outcome.ok) {
        ASSERT_EQ(outcome.value, port);
        set_tokens({digest_hex(kToken)});
        return;
      }
      // Only a lost race for the port is worth another attempt; a different rejection ends the
      // test at once.
      ASSERT_EQ(outcome.rejection, "port_in_use");
    }
    FAIL() << "no free port";
  }

  shell::CommandOutcome set_tokens(const std::vector<std::string>& digests) {
    return call([&](auto done) { relay->set_tokens({{"digests", digests}}, done); });
  }

  shell::CommandOutcome respond(std::uint64_t id, unsigned status, const nlohmann::json& headers,
                                const std::string& body) {
    return call([&](auto done) {
      relay->respond({{"id", id}, {"status", status}, {"headers", headers}, {"body", body}}, done);
    });
  }

  nlohmann::ordered_json stats() {
    auto outcome = call([&](auto done) { relay->stats(done); });
    EXPECT_TRUE(outcome.ok) << outcome.rejection;
    return outcome.value;
  }

  std::string valid_post(const std::string& body = "{}", const std::string& extra = "") {
    return post_request(port, kToken, body, extra);
  }

  // The order matters: relay is built from runtime.io(), and members are destroyed in reverse, so
  // the relay goes before the runtime it uses.
  Runtime runtime;
  std::unique_ptr<shell::RelayPort> relay = make_relay_port(runtime.io());
  std::shared_ptr<RecordingChannel> channel = std::make_shared<RecordingChannel>();
  std::uint16_t port = 0;
};

}  // namespace quorl::relay::testing
