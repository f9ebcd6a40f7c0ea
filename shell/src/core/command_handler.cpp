/*
 * Routes the application's commands to the DWG bridge or the relay and reports through the
 * completion it is given. Cancelling an import runs directly on the calling thread, while imports
 * and relay commands are posted to the runtime and answer later from there. Those tasks capture
 * this handler by pointer, so it must outlive them.
 */
#include "core/command_handler.h"

#include "core/arguments.h"

namespace quorl::shell {
namespace {

const std::string kRelayStart = "mcp_relay_start";
const std::string kRelayStop = "mcp_relay_stop";
const std::string kRelayStats = "mcp_relay_stats";
const std::string kRelayRespond = "mcp_relay_respond";
const std::string kRelaySetTokens = "mcp_relay_set_tokens";
const std::string kDwgImportLocal = "dwg_import_local";
const std::string kDwgImportCancel = "dwg_import_cancel";
const char* kRelayChannelArgument = "onRequest";
const char* kRelayMissing = "the agent relay is not part of this build";

// Adapts a page completion to the form the relay calls: a successful outcome becomes a value, a
// failed one a rejection.
CommandCompletion to_page(Completion done) {
  return [done = std::move(done)](CommandOutcome outcome) {
    done(outcome.ok ? Answer::value(std::move(outcome.value))
                    : Answer::reject(std::move(outcome.rejection)));
  };
}

}  // namespace

CommandHandler::CommandHandler(ManagedState& state, AsyncRuntime& runtime,
                               dwg::Conversion conversion)
    : state_(state),
      runtime_(runtime),
      dwg_(*state.jobs, std::move(conversion),
           [&runtime](std::function<void()> task) { runtime.spawn_blocking(std::move(task)); }) {}

bool CommandHandler::handle(Invocation& call, Completion& done) {
  const std::string name = call.command;  // a copy: the call itself moves on
  // Cancelling skips the runtime queue, so it can take effect while an import is still waiting;
  // the job table remembers a cancel that comes before its job.
  if (name == kDwgImportCancel) {
    dwg_.cancel(call, std::move(done));
    return true;
  }
  if (name == kDwgImportLocal) {
    runtime_.spawn([this, call = std::move(call), done = std::move(done)]() mutable {
      dwg_.import_local(std::move(call), std::move(done));
    });
    return true;
  }
  if (name == kRelayStart || name == kRelayStop || name == kRelayStats ||
      name == kRelayRespond || name == kRelaySetTokens) {
    relay_command(name, std::move(call), std::move(done));
    return true;
  }
  // Neither call nor done has been moved from on this path, so the caller can still use both to
  // reject the unknown command.
  return false;
}

void CommandHandler::relay_command(const std::string& name, Invocation call, Completion done) {
  // The channel is decoded here, on the receiving thread, like every argument the shell checks.
  std::shared_ptr<PageChannel> channel;
  // Only the start command carries a channel; a bad one is rejected at once, before anything is
  // queued.
  if (name == kRelayStart) {
    auto extracted = channel_argument(call, kRelayChannelArgument);
    if (!extracted.ok()) return done(Answer::reject(extracted.rejection()));
    channel = *extracted;
  }
  runtime_.spawn([this, name, call = std::move(call), channel = std::move(channel),
                  done = std::move(done)]() mutable {
    // The relay is looked up when the task runs, not when the command arrives. The check must come
    // before done is moved into the adapter below, since the rejection still needs it.
    RelayPort* relay = state_.relay.get();
    if (relay == nullptr) return done(Answer::reject(kRelayMissing));
    auto completion = to_page(std::move(done));
    if (name == kRelayStart) {
      nlohmann::json args = call.args();
      // The channel travels as its own object, so its raw argument is taken out of what the relay
      // receives.
      args.erase(kRelayChannelArgument);
      relay->start(args, std::move(channel), std::move(completion));
    } else if (name == kRelayStop) {
      relay->stop(std::move(completion));
    } else if (name == kRelayStats) {
      relay->stats(std::move(completion));
    } else if (name == kRelayRespond) {
      relay->respond(call.args(), std::move(completion));
    } else {
      relay->set_tokens(call.args(), std::move(completion));
    }
  });
}

}  // namespace quorl::shell
