// quorl-gateway: the local stand-in for the hosted backend's HTTP and WebSocket surface.
#include <iostream>
#include <thread>
#include <vector>

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/signal_set.hpp>

#include "core/command_line.h"
#include "gateway.h"
#include "http/server.h"

namespace {

using namespace quorl::cloud;

constexpr const char* kUsage =
    "usage: quorl-gateway --database=CONNINFO --jwt-secret-file=PATH --service-key-file=PATH\n"
    "                     --publishable-key=KEY --outbox-dir=PATH [--port=N] [--site-url=URL]\n"
    "                     [--allowed-origins=A,B] [--auto-confirm=0|1] [--row-cap=N] [--pool-size=N]\n"
    "                     [--threads=N] [--access-token-seconds=N] [--min-password-length=N]\n"
    "                     [--refresh-reuse-seconds=N] [--mail-cooldown-seconds=N] [--mail-link-seconds=N]\n"
    "                     [--statement-timeout-ms=N]\n";

}  // namespace

int main(int argc, char** argv) {
  const auto parsed = parse_settings(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.error.empty()) {
    std::cerr << "quorl-gateway: " << parsed.error << "\n" << kUsage;
    return 2;
  }
  const Settings& settings = parsed.settings;
  const auto jwt_secret = read_secret(settings.jwt_secret_file);
  const auto service_key = read_secret(settings.service_key_file);
  if (!jwt_secret || !service_key) {
    std::cerr << "quorl-gateway: cannot read the signing key or the service key file\n";
    return 1;
  }

  std::vector<std::unique_ptr<boost::asio::io_context>> contexts;
  for (int i = 0; i < settings.threads; ++i) contexts.push_back(std::make_unique<boost::asio::io_context>(1));
  boost::asio::io_context& io = *contexts.front();
  try {
    // The port is known before the gateway is built so that issued tokens name the right issuer.
    http::Server* server_ptr = nullptr;
    std::unique_ptr<Gateway> gateway;
    http::Server server(
        contexts, settings.port, [&](const http::Request& request) { return gateway->handle(request); },
        [&](boost::asio::ip::tcp::socket socket, http::Request request) {
          gateway->realtime().accept(std::move(socket), std::move(request));
        });
    server_ptr = &server;
    const std::string public_url = "http://127.0.0.1:" + std::to_string(server.port()) + "/";
    gateway = std::make_unique<Gateway>(settings, Keys{*jwt_secret, settings.publishable_key, *service_key}, public_url);
    if (!gateway->rest().reload_schema()) {
      std::cerr << "quorl-gateway: cannot read the database schema (is the database running and migrated?)\n";
      return 1;
    }

    boost::asio::signal_set stop_signals(io, SIGINT, SIGTERM);
    stop_signals.async_wait([&](const boost::system::error_code&, int) {
      server_ptr->stop();
      for (auto& context : contexts) context->stop();
    });
    boost::asio::signal_set reload_signal(io, SIGHUP);
    std::function<void()> wait_reload = [&] {
      reload_signal.async_wait([&](const boost::system::error_code& error, int) {
        if (error) return;
        if (!gateway->rest().reload_schema()) std::cerr << "quorl-gateway: schema reload failed\n";
        wait_reload();
      });
    };
    wait_reload();

    gateway->realtime().start_change_listener(settings.database);
    server.start();
    std::cout << "Backend: " << public_url << "\n"
              << "Publishable key: " << settings.publishable_key << std::endl;

    // Every context runs until stopped, even while it has no connection.
    std::vector<boost::asio::executor_work_guard<boost::asio::io_context::executor_type>> keep_running;
    for (auto& context : contexts) keep_running.push_back(boost::asio::make_work_guard(*context));
    std::vector<std::thread> threads;
    for (std::size_t i = 1; i < contexts.size(); ++i) threads.emplace_back([&, i] { contexts[i]->run(); });
    io.run();
    for (auto& t : threads) t.join();
    gateway->realtime().stop();
  } catch (const std::exception& error) {
    std::cerr << "quorl-gateway: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
