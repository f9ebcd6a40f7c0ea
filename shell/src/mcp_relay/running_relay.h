// One started relay: binding it to the loopback port, and stopping it.
#pragma once

#include <boost/asio/awaitable.hpp>
#include <boost/asio/io_context.hpp>
#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <variant>

#include "accept_loop.h"
#include "relay_shared.h"

namespace quorl::relay {

class RunningRelay;
// The started relay, or the rejection code.
using StartResult = std::variant<std::unique_ptr<RunningRelay>, std::string_view>;

class RunningRelay {
 public:
  // Probes the port on both loopback addresses, binds 127.0.0.1 only and starts accepting.
  static boost::asio::awaitable<StartResult> start(boost::asio::io_context& runtime,
                                                   std::uint16_t port, RelayLimits limits,
                                                   std::shared_ptr<EventSink> events);

  RunningRelay(std::shared_ptr<RelayShared> shared, std::shared_ptr<AcceptLoop> loop)
      : shared_(std::move(shared)), loop_(std::move(loop)) {}

  // Ends every connection, frees the port and tells the front end about every request that was
  // still waiting. Completes when the relay has ended.
  boost::asio::awaitable<void> stop();

  RelayShared& shared() { return *shared_; }
  std::uint16_t port() const { return shared_->port; }

  // Hands a reply to the request waiting under `id`; false when none waits any more.
  bool respond(std::uint64_t id, Reply reply);

 private:
  std::shared_ptr<RelayShared> shared_;
  std::shared_ptr<AcceptLoop> loop_;
};

}  // namespace quorl::relay
