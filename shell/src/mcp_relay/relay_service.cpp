/*
 * Carries out the relay commands one at a time on a slot that holds at most one running relay.
 * Arguments are decoded on the caller's thread, and bad ones are answered there. The rest of a
 * command is a coroutine on the runtime that takes the slot lock, does its work and then reports
 * through the completion. Only a reply may skip the coroutine, when the lock is free.
 */
#include "relay_service.h"

#include <algorithm>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/use_awaitable.hpp>

#include "relay_constants.h"
#include "relay_port_factory.h"

namespace quorl::relay {

namespace asio = boost::asio;
using shell::CommandOutcome;

namespace {

CommandOutcome reject(std::string_view code) {
  return CommandOutcome::reject(std::string(code));
}

// Turns an exception into an "internal" outcome; otherwise the detached spawn would drop it and
// `done` would never be called. `done` itself is called outside the try block, so an exception
// from it cannot lead to a second call.
asio::awaitable<void> complete(asio::awaitable<CommandOutcome> command,
                               shell::CommandCompletion done) {
  CommandOutcome outcome;
  try {
    outcome = co_await std::move(command);
  } catch (const std::exception&) {
    outcome = reject(code::kInternal);
  }
  done(std::move(outcome));
}

RelayLimits clamp(const StartLimits& limits) {
  return RelayLimits{
      .max_body_bytes = std::min(limits.max_body_bytes, kMaxBodyBytesCap),
      .max_response_bytes = std::min(limits.max_response_bytes, kMaxResponseBytesCap),
      .request_timeout =
          std::chrono::milliseconds(std::min(limits.request_timeout_ms, kRequestTimeoutMsCap)),
      .max_inflight = std::min(limits.max_inflight, kMaxInflightCap),
  };
}

// Zero is refused rather than adjusted, unlike a value above its cap.
bool any_zero(const StartLimits& limits) {
  return limits.max_body_bytes == 0 || limits.max_response_bytes == 0 ||
         limits.request_timeout_ms == 0 || limits.max_inflight == 0;
}

}  // namespace

void RelayService::spawn(asio::awaitable<CommandOutcome> command, shell::CommandCompletion done) {
  asio::co_spawn(runtime_, complete(std::move(command), std::move(done)), asio::detached);
}

void RelayService::start(const nlohmann::json& args, std::shared_ptr<shell::PageChannel> on_request,
                         shell::CommandCompletion done) {
  auto decoded = decode_start_args(args);
  if (auto* error = std::get_if<ArgumentError>(&decoded))
    return done(CommandOutcome::reject(error->text));
  const auto& start_args = std::get<StartArgs>(decoded);
  // Refused before the slot is touched: a running relay keeps running.
  if (start_args.port < kLowestPort || any_zero(start_args.limits))
    return done(reject(code::kBadArgs));
  spawn(start_in_slot(start_args.port, clamp(start_args.limits), std::move(on_request)),
        std::move(done));
}

void RelayService::stop(shell::CommandCompletion done) {
  spawn(stop_in_slot(), std::move(done));
}

void RelayService::stats(shell::CommandCompletion done) {
  spawn(stats_in_slot(), std::move(done));
}

void RelayService::respond(const nlohmann::json& args, shell::CommandCompletion done) {
  auto decoded = decode_respond_args(args);
  if (auto* error = std::get_if<ArgumentError>(&decoded))
    return done(CommandOutcome::reject(error->text));
  auto& respond_args = std::get<RespondArgs>(decoded);
  // Handing a reply over never waits, so when no other command holds the slot it is done right
  // here, on the caller's thread, instead of as a task of its own.
  if (slot_lock_.try_lock()) {
    // The inner function ends the hold before `done` is called, so a completion that issues
    // another command finds the slot released.
    CommandOutcome outcome = [&] {
      AsyncMutexHold hold(slot_lock_);
      return respond_now(respond_args.id, std::move(respond_args.reply));
    }();
    return done(std::move(outcome));
  }
  // The reply waits behind the command that holds the slot. If that was a stop, it is then refused
  // as "not_running".
  spawn(respond_in_slot(respond_args.id, std::move(respond_args.reply)), std::move(done));
}

void RelayService::set_tokens(const nlohmann::json& args, shell::CommandCompletion done) {
  auto decoded = decode_set_tokens_args(args);
  if (auto* error = std::get_if<ArgumentError>(&decoded))
    return done(CommandOutcome::reject(error->text));
  spawn(set_tokens_in_slot(std::move(std::get<SetTokensArgs>(decoded).digests)), std::move(done));
}

// Takes its arguments by value, since the caller may have returned before the body runs. The slot
// stays held across both awaits, so no other command sees the change half done.
asio::awaitable<CommandOutcome> RelayService::start_in_slot(
    std::uint16_t port, RelayLimits limits, std::shared_ptr<shell::PageChannel> on_request) {
  co_await slot_lock_.async_lock(asio::use_awaitable);
  AsyncMutexHold hold(slot_lock_);
  // The old relay is stopped before the new one starts, so the same port can be used again. If the
  // new start fails, the slot stays empty and the old relay is not brought back.
  if (auto previous = std::move(running_))
    co_await previous->stop();
  // The sink closes the page's channel when its last holder lets go, which covers a failed start
  // too.
  auto events = std::make_shared<EventSink>(std::move(on_request));
  auto started = co_await RunningRelay::start(runtime_, port, limits, std::move(events));
  if (auto* code = std::get_if<std::string_view>(&started))
    co_return reject(*code);
  running_ = std::move(std::get<std::unique_ptr<RunningRelay>>(started));
  co_return CommandOutcome::success(running_->port());
}

// Succeeds on an empty slot as well, so a repeated stop is no error.
asio::awaitable<CommandOutcome> RelayService::stop_in_slot() {
  co_await slot_lock_.async_lock(asio::use_awaitable);
  AsyncMutexHold hold(slot_lock_);
  if (auto previous = std::move(running_))
    co_await previous->stop();
  co_return CommandOutcome::success(nullptr);
}

asio::awaitable<CommandOutcome> RelayService::stats_in_slot() {
  co_await slot_lock_.async_lock(asio::use_awaitable);
  AsyncMutexHold hold(slot_lock_);
  if (!running_)
    co_return reject(code::kNotRunning);
  co_return CommandOutcome::success(running_->shared().stats.to_json());
}

asio::awaitable<CommandOutcome> RelayService::respond_in_slot(std::uint64_t id, Reply reply) {
  co_await slot_lock_.async_lock(asio::use_awaitable);
  AsyncMutexHold hold(slot_lock_);
  co_return respond_now(id, std::move(reply));
}

// The caller must hold the slot lock, as both callers do; otherwise a start or stop could take the
// relay away during the call.
CommandOutcome RelayService::respond_now(std::uint64_t id, Reply reply) {
  if (!running_)
    return reject(code::kNotRunning);
  if (!running_->respond(id, std::move(reply)))
    return reject(code::kUnknownRequest);
  return CommandOutcome::success(nullptr);
}

asio::awaitable<CommandOutcome> RelayService::set_tokens_in_slot(std::vector<std::string> digests) {
  co_await slot_lock_.async_lock(asio::use_awaitable);
  AsyncMutexHold hold(slot_lock_);
  if (!running_)
    co_return reject(code::kNotRunning);
  // Refused digests reject the command only; the relay stays in the slot and keeps running.
  if (!running_->shared().token_digests.replace(digests))
    co_return reject(code::kBadArgs);
  co_return CommandOutcome::success(nullptr);
}

std::unique_ptr<shell::RelayPort> make_relay_port(asio::io_context& runtime) {
  return std::make_unique<RelayService>(runtime);
}

}  // namespace quorl::relay
