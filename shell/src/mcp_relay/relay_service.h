// The five relay commands over the relay slot: at most one running relay, behind an asynchronous
// mutex that every command holds while it works on the slot, so the commands never overlap.
#pragma once

#include <boost/asio/awaitable.hpp>
#include <boost/asio/io_context.hpp>
#include <memory>
#include <utility>

#include "async_support.h"
#include "command_args.h"
#include "lib/relay_port.h"
#include "running_relay.h"

namespace quorl::relay {

class RelayService final : public shell::RelayPort {
 public:
  explicit RelayService(boost::asio::io_context& runtime) : runtime_(runtime) {}

  void start(const nlohmann::json& args, std::shared_ptr<shell::PageChannel> on_request,
             shell::CommandCompletion done) override;
  void stop(shell::CommandCompletion done) override;
  void stats(shell::CommandCompletion done) override;
  void respond(const nlohmann::json& args, shell::CommandCompletion done) override;
  void set_tokens(const nlohmann::json& args, shell::CommandCompletion done) override;

 private:
  boost::asio::awaitable<shell::CommandOutcome> start_in_slot(
      std::uint16_t port, RelayLimits limits, std::shared_ptr<shell::PageChannel> on_request);
  boost::asio::awaitable<shell::CommandOutcome> stop_in_slot();
  boost::asio::awaitable<shell::CommandOutcome> stats_in_slot();
  boost::asio::awaitable<shell::CommandOutcome> respond_in_slot(std::uint64_t id, Reply reply);
  // With the slot lock held.
  shell::CommandOutcome respond_now(std::uint64_t id, Reply reply);
  boost::asio::awaitable<shell::CommandOutcome> set_tokens_in_slot(
      std::vector<std::string> digests);

  // Runs one command as a task of the runtime and completes `done` with its outcome.
  void spawn(boost::asio::awaitable<shell::CommandOutcome> command, shell::CommandCompletion done);

  boost::asio::io_context& runtime_;
  AsyncMutex slot_lock_;
  std::unique_ptr<RunningRelay> running_;  // read and changed only while slot_lock_ is held
};

}  // namespace quorl::relay
