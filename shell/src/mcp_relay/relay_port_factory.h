// Creates the agent relay behind the host's relay port. The relay runs its tasks on `runtime`,
// which the host drives on its own threads and which must outlive the port.
#pragma once

#include <boost/asio/io_context.hpp>
#include <memory>

#include "lib/relay_port.h"

namespace quorl::relay {

std::unique_ptr<quorl::shell::RelayPort> make_relay_port(boost::asio::io_context& runtime);

}  // namespace quorl::relay
