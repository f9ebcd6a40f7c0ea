// The reference for the relay benchmark: a minimal Beast server on loopback that answers each
// request itself, with the same answer the relay-probe gives (status 200, the request's body),
// one request per connection, on as many runtime threads as the probe.
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http.hpp>
#include <cstdio>
#include <thread>
#include <utility>
#include <vector>

namespace asio = boost::asio;
namespace http = boost::beast::http;
using asio::ip::tcp;
using boost::system::error_code;

namespace {

// Takes the socket by value so that the coroutine frame owns the connection, which closes when the
// coroutine ends, on the early return as well.
asio::awaitable<void> serve(tcp::socket socket) {
  error_code ec;
  boost::beast::flat_buffer buffer;
  http::request_parser<http::string_body> parser;
  // A body over 1,048,576 bytes makes the read fail, and the connection then closes without an
  // answer.
  parser.body_limit(1 << 20);
  co_await http::async_read(socket, buffer, parser, asio::redirect_error(asio::use_awaitable, ec));
  if (ec)
    co_return;
  http::response<http::string_body> response;
  response.version(11);
  response.result(200);
  response.insert("content-type", "application/json");
  response.insert("connection", "close");
  response.body() = std::move(parser.get().body());
  // Sets Content-Length from the body, so it has to come after the body is assigned.
  response.prepare_payload();
  co_await http::async_write(socket, response, asio::redirect_error(asio::use_awaitable, ec));
  // Tells the client that no more data follows, so one that reads to the end of the stream stops
  // there. Passing ec keeps a peer that has already gone from raising an exception.
  socket.shutdown(tcp::socket::shutdown_send, ec);
}

asio::awaitable<void> accept_loop(tcp::acceptor& acceptor, asio::io_context& io) {
  while (true) {
    error_code ec;
    // A strand per connection keeps its handlers from running at the same time, even though
    // several threads run io.
    tcp::socket socket(asio::make_strand(io));
    co_await acceptor.async_accept(socket, asio::redirect_error(asio::use_awaitable, ec));
    // Closing the acceptor ends the pending accept with this error, which stops the loop; after
    // other errors it tries the next connection.
    if (ec == asio::error::operation_aborted)
      co_return;
    if (!ec)
      asio::co_spawn(socket.get_executor(), serve(std::move(socket)), asio::detached);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const int threads = argc > 1 ? std::atoi(argv[1]) : 2;
  asio::io_context io;
  // Port 0 lets the system pick a free port, which is printed below for whoever starts the load.
  tcp::acceptor acceptor(io, tcp::endpoint(asio::ip::address_v4::loopback(), 0));
  acceptor.listen(64);
  std::printf("listening %u\n", acceptor.local_endpoint().port());
  // When stdout is a pipe the line would otherwise stay in the buffer while the server runs.
  std::fflush(stdout);
  asio::signal_set signals(io, SIGINT, SIGTERM);
  signals.async_wait([&](error_code, int) {
    acceptor.close();
    // Makes run() return on the workers without waiting for open connections, so the joins below
    // can finish.
    io.stop();
  });
  asio::co_spawn(io, accept_loop(acceptor, io), asio::detached);
  std::vector<std::thread> workers;
  for (int i = 0; i < threads; ++i)
    workers.emplace_back([&io] { io.run(); });
  for (auto& worker : workers)
    worker.join();
  return 0;
}
