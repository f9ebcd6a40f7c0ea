#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

#include "http/message.h"
#include "http/reply.h"

namespace quorl::cloud::http {

class BodySink;
class ConnectionRegistry;

// Who sent a request, as far as the socket tells.
struct Client {
  std::string address;  // the peer's IP address as text
};

// Bounds that keep one client from taking what the others need.
struct ServerLimits {
  std::size_t max_connections = 10000;
  // A connection waiting for its next request is closed after this long.
  std::chrono::seconds idle_timeout{30};
  // Reading one request, header and body, may take at most this long.
  std::chrono::seconds request_timeout{120};
  // A request head larger than this is answered 431 and the connection closed.
  std::uint32_t header_limit = 8 * 1024;
  // The largest body a request to this target may carry; larger ones get 413 unread.
  std::function<std::uint64_t(std::string_view target)> body_limit = [](std::string_view) { return 1024 * 1024; };
  // Looks at a request's head before any of its body is read. An answer given here goes out at
  // once and the body is never read: a client refused anyway (an upload whose signed address does
  // not check out, a procedure the caller may not call) cannot make the server hold its body.
  std::function<std::optional<Reply>(const Request& head, const Client& client)> answer_before_body;
  // Takes the body of a request as a stream instead of holding it whole, when it gives a sink for
  // it (asked after the checks above, before any of the body is read). The request's handler is
  // then not called: the sink's `finish` gives the answer.
  std::function<std::unique_ptr<BodySink>(const Request& head, const Client& client)> stream_body;
  // Bodies at least this large leave freed memory behind in the allocator's arenas; after such a
  // request the server hands it back to the system.
  std::uint64_t large_body = 4 * 1024 * 1024;
  // Adds what every answer needs (CORS headers) to the answers the server gives by itself:
  // 413, 431, and 500 when a handler failed.
  std::function<void(const Request& header, Response& response)> finish_own_answer = [](const Request&, Response&) {};
};

// HTTP/1.1 on 127.0.0.1 only. Connections are dealt out in turn to a set of single-threaded
// io_contexts, so a connection's work never hops between threads. Handlers must not block: what
// needs the database comes back as a Reply to await.
class Server {
 public:
  using Handler = std::function<Reply(const Request&, const Client&)>;
  using PlainHandler = std::function<Reply(const Request&)>;
  // Takes over a connection whose request asked for a WebSocket upgrade. `slot` keeps the
  // connection counted against the cap until the handler lets it go.
  using UpgradeHandler = std::function<void(boost::asio::ip::tcp::socket, Request, std::shared_ptr<void> slot)>;

  Server(std::vector<std::unique_ptr<boost::asio::io_context>>& contexts, std::uint16_t port, Handler handler,
         UpgradeHandler upgrade, ServerLimits limits = {});
  Server(std::vector<std::unique_ptr<boost::asio::io_context>>& contexts, std::uint16_t port, PlainHandler handler,
         UpgradeHandler upgrade, ServerLimits limits = {});
  ~Server();

  std::uint16_t port() const;
  void start();
  void stop();
  // Connections open now, WebSockets included.
  std::size_t connections() const;

  // What every connection of this server shares; its own business.
  struct Shared;

 private:
  std::vector<std::unique_ptr<boost::asio::io_context>>& contexts_;
  std::size_t next_context_ = 0;
  boost::asio::ip::tcp::acceptor acceptor_;
  std::shared_ptr<Shared> shared_;
};

}  // namespace quorl::cloud::http
