// The desktop host's entry: it runs the host and nothing else.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <span>
#include <string_view>

#include "app/build_settings.h"
#include "core/dwg/converter_probe.h"
#include "core/host.h"
#include "core/page_endpoints.h"
#include "platform/gtk/gtk_platform.h"
#include "platform/gtk/process_restart.h"

#include "mcp_relay/relay_port_factory.h"

namespace quorl::shell {
std::span<const AssetEntry> embedded_assets();
namespace build {
extern const std::uint8_t kWindowIcon[];
}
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

// The page learns the backend that ./run started beside this host, whatever its ports.
void tell_page_its_backend(AppContext& context) {
  const auto endpoints = page_endpoints_from([](const char* name) { return std::getenv(name); });
  for (const auto& variable : endpoints.refused)
    std::cerr << "quorl: " << variable << " is no http(s) address or key; the page keeps its built-in one\n";
  if (endpoints.script)
    context.assets.answer_with(std::string(kPageEndpointsPath), Bytes(endpoints.script->begin(), endpoints.script->end()));
}

HostParts host_parts() {
  HostParts parts;
  parts.build_context = [] {
    auto context = build_app_context({build::kIdentifier, build::kSitePattern, build::kPrivacyMailto,
                                      build::kUpdateEndpoint, build::kUpdatePublicKey, build::kVersion,
                                      std::span(build::kWindowIcon, kWindowIconBytes)},
                                     embedded_assets());
    if (auto* made = std::get_if<std::unique_ptr<AppContext>>(&context)) tell_page_its_backend(**made);
    return context;
  };
  parts.make_relay = [](boost::asio::io_context& io) { return quorl::relay::make_relay_port(io); };
  parts.conversion = [](const Bytes&, const dwg::CancelFlag&) {
    return dwg::run_conversion(dwg::running_executable());
  };
  const auto executable = dwg::running_executable();
  if (const auto* path = std::get_if<std::filesystem::path>(&executable))
    parts.install_folder = updates::install_folder_of(*path);
  return parts;
}

}  // namespace

int main(int argc, char** argv) {
  gtk::GtkPlatformOptions options;
  options.automation = automation_requested(argc, argv);
#ifdef QUORL_DEVELOPER_TOOLS
  options.developer_tools = true;
#endif
  int status = 0;
  bool restart = false;
  {
    gtk::GtkPlatform platform(std::move(options));
    Host host(platform, host_parts(), std::cerr);
    status = host.run();
    restart = host.restart_requested();
  }
  // The exit clean-up has run (the host and the platform are gone): now start again if asked.
  if (restart) gtk::restart_process(argv);
  return status;
}
