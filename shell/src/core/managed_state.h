// The process-wide state the host owns and hands to the commands that need it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/dwg/job_table.h"
#include "lib/relay_port.h"

namespace quorl::shell {

struct ManagedState {
  // Names in the order they were registered; the start-up sequence registers `Jobs` first.
  std::vector<std::string> registered;
  std::unique_ptr<dwg::JobTable> jobs;
  // `McpRelay`: the agent relay slot. The port guards its running relay itself; null only in
  // builds without the relay.
  std::unique_ptr<RelayPort> relay;

  void register_jobs() {
    jobs = std::make_unique<dwg::JobTable>();
    registered.emplace_back("Jobs");
  }
  void register_relay(std::unique_ptr<RelayPort> port) {
    relay = std::move(port);
    registered.emplace_back("McpRelay");
  }
};

}  // namespace quorl::shell
