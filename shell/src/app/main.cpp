// The desktop host's entry: it runs the host and nothing else.
#include <iostream>
#include <span>
#include <string_view>

#include "app/build_settings.h"
#include "core/dwg/converter_probe.h"
#include "core/host.h"
#include "platform/gtk/gtk_platform.h"

#include "mcp_relay/relay_port_factory.h"

namespace quorl::shell {
std::span<const AssetEntry> embedded_assets();
}

namespace {

using namespace quorl::shell;

// The only switch, and only in builds that allow it: WebKitWebDriver starts the host with it.
bool automation_requested(int argc, char** argv) {
#ifdef QUORL_AUTOMATION_SWITCH
  for (int i = 1; i < argc; ++i)
    if (std::string_view(argv[i]) == "--automation") return true;
#else
  (void)argc;
  (void)argv;
#endif
  return false;
}

HostParts host_parts() {
  HostParts parts;
  parts.build_context = [] {
    return build_app_context({build::kIdentifier, build::kSitePattern, build::kPrivacyMailto,
                              build::kUpdateEndpoint, build::kUpdatePublicKey},
                             embedded_assets());
  };
  parts.make_relay = [](boost::asio::io_context& io) { return quorl::relay::make_relay_port(io); };
  parts.conversion = [](const Bytes&, const dwg::CancelFlag&) {
    return dwg::run_conversion(dwg::running_executable());
  };
  return parts;
}

}  // namespace

int main(int argc, char** argv) {
  gtk::GtkPlatformOptions options;
  options.automation = automation_requested(argc, argv);
#ifdef QUORL_DEVELOPER_TOOLS
  options.developer_tools = true;
#endif
  options.relaunch_command.assign(argv, argv + argc);
  gtk::GtkPlatform platform(std::move(options));
  Host host(platform, host_parts(), std::cerr);
  return host.run();
}
