// quorl-gateway: the local stand-in for the hosted backend's HTTP and WebSocket surface.
#include <sys/resource.h>

#include <fstream>
#include <iostream>
#include <thread>
#include <utility>
#include <vector>

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/signal_set.hpp>

#include "core/command_line.h"
#include "core/log.h"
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
    "                     [--statement-timeout-ms=N] [--rest-body-limit-mb=N] [--insert-row-limit=N]\n"
    "                     [--max-connections=N] [--idle-timeout-seconds=N] [--pool-wait-ms=N]\n"
    "                     [--anon-pool-size=N] [--user-pool-size=N] [--anon-refusal-pause-ms=N] [--sign-in-failures-per-email=N]\n"
    "                     [--auth-requests-per-client=N] [--unknown-account-failures-per-client=N]\n"
    "                     [--refreshes-per-user=N] [--auth-rate-window-seconds=N] [--ready-file=PATH]\n"
    "                     [--realtime-anon-sockets=N] [--realtime-anon-sockets-per-client=N]\n"
    "                     [--realtime-unread-budget-mb=N]\n";

// Descriptors kept back from the connection cap: the pool's connections, the listener, the
// change listener, mail files and the process's own.
constexpr rlim_t kReservedDescriptors = 64;

// Raises the descriptor limit as far as allowed and keeps the connection cap below it, so the
// cap is reached before the process runs out of descriptors.
std::size_t connection_cap(const Settings& settings) {
  rlimit limit{};
  // A limit that cannot be read leaves the configured cap as it is.
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return static_cast<std::size_t>(settings.max_connections);
  // Only the soft limit is raised, up to the hard one. The second getrlimit reads back what is in
  // force, so a refused raise gives a cap based on the old limit.
  if (limit.rlim_cur < limit.rlim_max) {
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
    getrlimit(RLIMIT_NOFILE, &limit);
  }
  // The pool's connections come on top of the fixed reserve. With a pool_size of 20, 84
  // descriptors are held back: a limit of 1024 leaves 940, so a max_connections of 10000 becomes
  // 940, while one of 500 stays 500.
  const rlim_t reserved = kReservedDescriptors + static_cast<rlim_t>(settings.pool_size);
  // rlim_t is unsigned, so a limit at or below the reserve has to return before the subtraction,
  // which would wrap round to a huge number.
  if (limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur <= reserved) return static_cast<std::size_t>(settings.max_connections);
  return std::min<std::size_t>(static_cast<std::size_t>(settings.max_connections), limit.rlim_cur - reserved);
}

// The URL is written under a neighbouring name and then renamed into place, so a process waiting
// for `path` to appear does not find it half written.
bool write_ready_file(const std::string& path, const std::string& url) {
  const std::string partial = path + ".partial";
  {
    // The stream lives only in this block: its destructor flushes and closes the file before the
    // rename.
    std::ofstream file(partial, std::ios::trunc);
    if (!(file << url << "\n")) return false;
  }
  return std::rename(partial.c_str(), path.c_str()) == 0;
}

}  // namespace

// Settings and keys are read first, then the server object is made, then the gateway that needs
// its port, and only after the schema has loaded does serving start. The main thread then runs the
// first context until a signal stops it. The exit status is 2 for bad arguments, 1 for a failed
// start and 0 after a stop by signal.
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
    log_line("quorl-gateway: cannot read the signing key or the service key file");
    return 1;
  }

  std::vector<std::unique_ptr<boost::asio::io_context>> contexts;
  // The hint of 1 tells Asio to expect one thread per context, which the run() calls below keep
  // to. `threads` must be at least 1, as front() needs an element.
  for (int i = 0; i < settings.threads; ++i) contexts.push_back(std::make_unique<boost::asio::io_context>(1));
  boost::asio::io_context& io = *contexts.front();
  try {
    // The port is known before the gateway is built so that issued tokens name the right issuer.
    http::Server* server_ptr = nullptr;
    // Declared before the server, so it is destroyed after it. The callbacks below capture this
    // pointer by reference while it is still empty, so the gateway must be built before start()
    // lets requests in.
    std::unique_ptr<Gateway> gateway;
    http::ServerLimits limits = Gateway::server_limits(settings);
    limits.max_connections = connection_cap(settings);
    limits.answer_before_body = [&](const http::Request& head, const http::Client& client) {
      return gateway->answer_before_body(head, client);
    };
    limits.finish_own_answer = [&](const http::Request& request, http::Response& response) {
      gateway->decorate(request, response);
    };
    http::Server server(
        contexts, settings.port,
        [&](const http::Request& request, const http::Client& client) { return gateway->handle(request, client); },
        [&](boost::asio::ip::tcp::socket socket, http::Request request, std::shared_ptr<void> slot) {
          gateway->realtime().accept(std::move(socket), std::move(request), std::move(slot));
        },
        std::move(limits));
    server_ptr = &server;
    const std::string public_url = "http://127.0.0.1:" + std::to_string(server.port()) + "/";
    gateway = std::make_unique<Gateway>(settings, Keys{*jwt_secret, settings.publishable_key, *service_key}, public_url);
    if (!gateway->rest().reload_schema()) {
      log_line("quorl-gateway: cannot read the database schema (is the database running and migrated?)");
      return 1;
    }

    boost::asio::signal_set stop_signals(io, SIGINT, SIGTERM);
    // Stopping a context makes its run() return despite the work guard that keeps it going, which
    // is what lets the joins at the end finish.
    stop_signals.async_wait([&](const boost::system::error_code&, int) {
      server_ptr->stop();
      for (auto& context : contexts) context->stop();
    });
    // Reloading waits for a connection, which an I/O thread must never do.
    std::vector<std::thread> reloads;
    boost::asio::signal_set reload_signal(io, SIGHUP);
    // One async_wait covers one signal, so the handler arms the next wait itself; a std::function
    // held by reference lets the lambda call itself. An error, such as a cancelled wait, ends the
    // chain.
    std::function<void()> wait_reload = [&] {
      reload_signal.async_wait([&](const boost::system::error_code& error, int) {
        if (error) return;
        reloads.emplace_back([&] {
          if (!gateway->rest().reload_schema()) log_line("quorl-gateway: schema reload failed");
        });
        wait_reload();
      });
    };
    wait_reload();

    gateway->realtime().start_change_listener(settings.database);
    server.start();
    // Written after start(), so its appearance tells a waiting process that the server has been
    // started.
    if (!settings.ready_file.empty() && !write_ready_file(settings.ready_file, public_url)) {
      log_line("quorl-gateway: cannot write the ready file " + settings.ready_file);
      return 1;
    }
    std::cout << "Backend: " << public_url << "\n"
              << "Publishable key: " << settings.publishable_key << std::endl;

    // Every context runs until stopped, even while it has no connection.
    std::vector<boost::asio::executor_work_guard<boost::asio::io_context::executor_type>> keep_running;
    for (auto& context : contexts) keep_running.push_back(boost::asio::make_work_guard(*context));
    std::vector<std::thread> threads;
    // The first context gets no thread here because the main thread runs it. The signal handlers
    // run there too, so `reloads` is touched by the main thread alone and needs no lock.
    for (std::size_t i = 1; i < contexts.size(); ++i) threads.emplace_back([&, i] { contexts[i]->run(); });
    io.run();
    for (auto& t : threads) t.join();
    // Reload threads use the gateway by reference, so they have to end before it is destroyed.
    for (auto& t : reloads) t.join();
    gateway->realtime().stop();
  } catch (const std::exception& error) {
    log_line(std::string("quorl-gateway: ") + error.what());
    return 1;
  }
  return 0;
}
