#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

#include "http/message.h"

namespace quorl::cloud::http {

// HTTP/1.1 on 127.0.0.1 only. Connections are dealt out in turn to a set of single-threaded
// io_contexts, so a connection's work never hops between threads; handlers may block (they wait
// for the database), which holds up only the connections that share that context.
class Server {
 public:
  using Handler = std::function<Response(const Request&)>;
  // Takes over a connection whose request asked for a WebSocket upgrade.
  using UpgradeHandler = std::function<void(boost::asio::ip::tcp::socket, Request)>;

  Server(std::vector<std::unique_ptr<boost::asio::io_context>>& contexts, std::uint16_t port, Handler handler,
         UpgradeHandler upgrade);

  std::uint16_t port() const;
  void start();
  void stop();

 private:
  std::vector<std::unique_ptr<boost::asio::io_context>>& contexts_;
  std::size_t next_context_ = 0;
  boost::asio::ip::tcp::acceptor acceptor_;
  Handler handler_;
  UpgradeHandler upgrade_;
};

}  // namespace quorl::cloud::http
