// The application's seven commands: the five relay commands and the two DWG commands.
#pragma once

#include "core/async_runtime.h"
#include "core/dwg/dwg_bridge.h"
#include "core/invocation.h"
#include "core/managed_state.h"

namespace quorl::shell {

class AppCommands {
 public:
  virtual ~AppCommands() = default;
  // False when the name is none of the application's commands; `done` is then left untouched.
  virtual bool handle(Invocation& call, Completion& done) = 0;
};

class CommandHandler final : public AppCommands {
 public:
  CommandHandler(ManagedState& state, AsyncRuntime& runtime, dwg::Conversion conversion);

  bool handle(Invocation& call, Completion& done) override;

 private:
  void relay_command(const std::string& name, Invocation call, Completion done);

  ManagedState& state_;
  AsyncRuntime& runtime_;
  dwg::DwgBridge dwg_;
};

}  // namespace quorl::shell
