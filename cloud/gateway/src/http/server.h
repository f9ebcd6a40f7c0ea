#pragma once

#include <cstdint>
#include <functional>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

#include "http/message.h"

namespace quorl::cloud::http {

// HTTP/1.1 on 127.0.0.1 only. Each connection is a coroutine on its own strand; handlers may
// block (they wait for the database), so the io_context runs on several threads.
class Server {
 public:
  using Handler = std::function<Response(const Request&)>;
  // Takes over a connection whose request asked for a WebSocket upgrade.
  using UpgradeHandler = std::function<void(boost::asio::ip::tcp::socket, Request)>;

  Server(boost::asio::io_context& io, std::uint16_t port, Handler handler, UpgradeHandler upgrade);

  std::uint16_t port() const;
  void start();
  void stop();

 private:
  boost::asio::io_context& io_;
  boost::asio::ip::tcp::acceptor acceptor_;
  Handler handler_;
  UpgradeHandler upgrade_;
};

}  // namespace quorl::cloud::http
