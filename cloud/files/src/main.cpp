// quorl-files: the local stand-in for the maker's file service and the object storage behind it.
#include <iostream>
#include <thread>
#include <vector>

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/signal_set.hpp>

#include "core/command_line.h"
#include "file_service.h"
#include "library_image_service.h"
#include "http/body_sink.h"
#include "http/server.h"
#include "object_service.h"

namespace {

using namespace quorl::cloud;
using namespace quorl::cloud::files;

constexpr const char* kUsage =
    "usage: quorl-files --database=CONNINFO --jwt-secret-file=PATH --signing-key-file=PATH --objects-dir=PATH\n"
    "                   [--port=N] [--object-port=N] [--allowed-origins=A,B] [--max-file-bytes=N]\n"
    "                   [--max-image-bytes=N] [--image-uploads-per-hour-account=N]\n"
    "                   [--image-uploads-per-hour-organization=N]\n"
    "                   [--url-seconds=N] [--pool-size=N] [--threads=N] [--statement-timeout-ms=N]\n"
    "                   [--pool-wait-ms=N]\n";

}  // namespace

// Exit codes: 2 for bad arguments, 1 for unreadable keys or a failed start, 0 after a normal stop.
int main(int argc, char** argv) {
  const auto parsed = parse_file_settings(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.error.empty()) {
    std::cerr << "quorl-files: " << parsed.error << "\n" << kUsage;
    return 2;
  }
  const FileSettings& settings = parsed.settings;
  // Both keys are read before the store, pool or servers exist, so a missing file ends the program
  // with nothing to undo.
  const auto jwt_secret = read_secret(settings.jwt_secret_file);
  const auto signing_key = read_secret(settings.signing_key_file);
  if (!jwt_secret || !signing_key) {
    std::cerr << "quorl-files: cannot read the token signing key or the address signing key file\n";
    return 1;
  }

  std::vector<std::unique_ptr<boost::asio::io_context>> contexts;
  // One context per thread, each told to expect a single running thread. front() below needs at
  // least one, so threads must be 1 or more.
  for (int i = 0; i < settings.threads; ++i) contexts.push_back(std::make_unique<boost::asio::io_context>(1));
  boost::asio::io_context& io = *contexts.front();
  try {
    // The order of these locals matters: the services and servers below keep references to the
    // store, pool and CORS policy, and C++ destroys locals in reverse, so the users go first.
    ObjectStore store(settings.objects_dir);
    db::Pool pool(settings.database, settings.pool_size);
    const http::CorsPolicy cors(settings.allowed_origins);

    ObjectService objects(store, cors, *signing_key);
    // Uploads carry whole files: the server reads up to the largest file accepted, and the object
    // service refuses what its signed address does not allow.
    http::ServerLimits object_limits;
    const auto max_file_bytes = static_cast<std::uint64_t>(settings.max_file_bytes);
    object_limits.body_limit = [max_file_bytes](std::string_view) { return max_file_bytes; };
    // An upload is judged on its head alone; an empty result lets the server go on to read the
    // body.
    object_limits.answer_before_body = [&objects](const http::Request& head, const http::Client&) -> std::optional<http::Reply> {
      if (auto refusal = objects.answer_before_body(head)) return http::Reply(std::move(*refusal));
      return std::nullopt;
    };
    object_limits.stream_body = [&objects](const http::Request& head, const http::Client&) { return objects.stream_upload(head); };
    object_limits.finish_own_answer = [&cors](const http::Request& request, http::Response& response) { cors.decorate(request, response); };
    http::Server object_server(contexts, settings.object_port, [&](const http::Request& r) { return objects.handle(r); }, {},
                               std::move(object_limits));
    // The port comes from the server rather than the settings, so this server must be built before
    // FileService, which is given the address.
    const std::string object_url = "http://127.0.0.1:" + std::to_string(object_server.port()) + "/";

    // No API key reaches this service; the token's signing key is all the caller check needs.
    const Keys keys{*jwt_secret, "quorl-files", ""};
    FileService files(settings, keys, pool, store, cors, object_url, *signing_key);
    LibraryImageService library_images(settings, keys, pool, store, cors);
    http::ServerLimits file_limits;
    // The default limit is copied into json_limit before the assignment replaces it; calling
    // file_limits.body_limit from inside would lead back to this function. Image uploads get their
    // own limit, other targets the default.
    file_limits.body_limit = [&library_images, json_limit = file_limits.body_limit](std::string_view target) {
      return library_images.body_limit(target).value_or(json_limit(target));
    };
    file_limits.finish_own_answer = [&](const http::Request& request, http::Response& response) {
      // The same path test as in the request handler below, so a refusal made by the server has
      // the form of the service that would have answered.
      if (LibraryImageService::serves(http::request_path(request))) library_images.finish_own_answer(request, response);
      else cors.decorate(request, response);
    };
    http::Server file_server(
        contexts, settings.port,
        [&](const http::Request& r) -> http::Reply {
          return LibraryImageService::serves(http::request_path(r)) ? library_images.handle(r) : files.handle(r);
        },
        {}, std::move(file_limits));

    boost::asio::signal_set stop_signals(io, SIGINT, SIGTERM);
    // Runs on the main thread's context. The servers are told to stop before the contexts, since a
    // stopped context runs no more handlers.
    stop_signals.async_wait([&](const boost::system::error_code&, int) {
      file_server.stop();
      object_server.stop();
      for (auto& context : contexts) context->stop();
    });

    object_server.start();
    file_server.start();
    std::cout << "Files: http://127.0.0.1:" << file_server.port() << "/\n"
              << "Objects: " << object_url << std::endl;

    std::vector<boost::asio::executor_work_guard<boost::asio::io_context::executor_type>> keep_running;
    // Without a guard, run() returns as soon as its context has nothing pending, and that thread
    // would be lost. stop() ends run() in spite of the guards.
    for (auto& context : contexts) keep_running.push_back(boost::asio::make_work_guard(*context));
    std::vector<std::thread> threads;
    // Starts at 1 because the main thread runs context 0: with 4 threads, 3 are started here. The
    // index is captured by value, as the loop changes it while the threads start.
    for (std::size_t i = 1; i < contexts.size(); ++i) threads.emplace_back([&, i] { contexts[i]->run(); });
    io.run();
    // Waits for the other threads to leave their handlers before the servers and services those
    // handlers use are destroyed.
    for (auto& t : threads) t.join();
  } catch (const std::exception& error) {
    std::cerr << "quorl-files: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
