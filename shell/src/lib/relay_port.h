// The desktop host's view of the agent relay: the five relay commands as the command handler
// dispatches them. The relay component implements this port; the host owns the one instance as
// its `McpRelay` managed state and never looks inside it.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace quorl::shell {

// One-way, ordered messages from native code to the page (a channel the page passed as an
// argument). send() answers false once the page that owned the channel is gone.
class PageChannel {
 public:
  virtual ~PageChannel() = default;
  virtual bool send(const std::string& json_message) = 0;
  // The end marker: delivered after every earlier message.
  virtual void close() = 0;
};

// The outcome of one command: a JSON value, or the plain rejection string the page receives.
struct CommandOutcome {
  bool ok = true;
  nlohmann::ordered_json value;
  std::string rejection;

  static CommandOutcome success(nlohmann::ordered_json v) { return {true, std::move(v), {}}; }
  static CommandOutcome reject(std::string text) { return {false, nullptr, std::move(text)}; }
};

using CommandCompletion = std::function<void(CommandOutcome)>;

// Every call completes exactly once, on any thread; the caller marshals the answer to the page.
class RelayPort {
 public:
  virtual ~RelayPort() = default;
  // args: the page's JSON arguments with the channel member already taken out.
  virtual void start(const nlohmann::json& args, std::shared_ptr<PageChannel> on_request,
                     CommandCompletion done) = 0;
  virtual void stop(CommandCompletion done) = 0;
  virtual void stats(CommandCompletion done) = 0;
  virtual void respond(const nlohmann::json& args, CommandCompletion done) = 0;
  virtual void set_tokens(const nlohmann::json& args, CommandCompletion done) = 0;
};

}  // namespace quorl::shell
