#include "http/server.h"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket/rfc6455.hpp>

namespace quorl::cloud::http {
namespace asio = boost::asio;
namespace beast = boost::beast;
using tcp = asio::ip::tcp;

namespace {

// Large enough for the biggest project bundles the clients save in one request.
constexpr std::uint64_t kBodyLimit = 200ull * 1024 * 1024;
constexpr auto kIdleTimeout = std::chrono::seconds(120);

// Most answers fit the socket's send buffer: written at once they cost one system call, where an
// asynchronous write would also cost a trip through the reactor. What does not fit goes on
// asynchronously, so a slow reader never holds up the thread.
asio::awaitable<void> write_response(beast::tcp_stream& stream, Response& response) {
  beast_http::serializer<false, beast_http::string_body> serializer(response);
  boost::system::error_code error;
  if (!stream.socket().non_blocking()) stream.socket().non_blocking(true, error);
  if (!error) beast_http::write(stream.socket(), serializer, error);
  if (!error) co_return;
  if (error != asio::error::would_block && error != asio::error::try_again) throw boost::system::system_error(error);
  stream.expires_after(kIdleTimeout);
  co_await beast_http::async_write(stream, serializer, asio::use_awaitable);
}

asio::awaitable<void> serve_connection(tcp::socket socket, Server::Handler& handler, Server::UpgradeHandler& upgrade) {
  beast::tcp_stream stream(std::move(socket));
  beast::flat_buffer buffer;
  // Reads fill the buffer's spare room: without room to spare a large body arrives 512 bytes a read.
  buffer.reserve(64 * 1024);
  try {
    for (;;) {
      beast_http::request_parser<beast_http::string_body> parser;
      parser.body_limit(kBodyLimit);
      stream.expires_after(kIdleTimeout);
      co_await beast_http::async_read(stream, buffer, parser, asio::use_awaitable);
      Request request = parser.release();
      if (beast::websocket::is_upgrade(request) && upgrade) {
        stream.expires_never();
        upgrade(stream.release_socket(), std::move(request));
        co_return;
      }
      Response response;
      try {
        response = handler(request);
      } catch (const std::exception&) {
        response = make_response(500, R"({"code":"PGRST000","message":"internal error","details":null,"hint":null})");
      }
      response.version(request.version());
      response.keep_alive(request.keep_alive());
      if (request.method() == beast_http::verb::head) response.body().clear();
      response.prepare_payload();
      const bool close = response.need_eof();
      co_await write_response(stream, response);
      if (close) break;
    }
  } catch (const boost::system::system_error& error) {
    if (error.code() == beast_http::error::body_limit) {
      Response too_large = make_response(413, R"({"code":"PGRST413","message":"request body too large","details":null,"hint":null})");
      too_large.keep_alive(false);
      too_large.prepare_payload();
      boost::system::error_code ignored;
      beast_http::write(stream, too_large, ignored);
    }
    // Otherwise the peer went away or sent something that is not HTTP: nothing to answer.
  }
  boost::system::error_code ignored;
  stream.socket().shutdown(tcp::socket::shutdown_send, ignored);
}

}  // namespace

Server::Server(std::vector<std::unique_ptr<asio::io_context>>& contexts, std::uint16_t port, Handler handler,
               UpgradeHandler upgrade)
    : contexts_(contexts), acceptor_(*contexts.front()), handler_(std::move(handler)), upgrade_(std::move(upgrade)) {
  const tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), port);
  acceptor_.open(endpoint.protocol());
  acceptor_.set_option(asio::socket_base::reuse_address(true));
  acceptor_.bind(endpoint);
  acceptor_.listen(asio::socket_base::max_listen_connections);
}

std::uint16_t Server::port() const { return acceptor_.local_endpoint().port(); }

void Server::start() {
  asio::co_spawn(
      acceptor_.get_executor(),
      [this]() -> asio::awaitable<void> {
        while (acceptor_.is_open()) {
          auto& context = *contexts_[next_context_++ % contexts_.size()];
          tcp::socket socket(context);
          try {
            socket = co_await acceptor_.async_accept(context, asio::use_awaitable);
          } catch (const boost::system::system_error&) {
            // Closed on shutdown, or out of file descriptors for a moment: keep serving the rest.
            continue;
          }
          boost::system::error_code ignored;
          socket.set_option(tcp::no_delay(true), ignored);
          auto executor = socket.get_executor();
          asio::co_spawn(executor, serve_connection(std::move(socket), handler_, upgrade_), asio::detached);
        }
      },
      asio::detached);
}

void Server::stop() {
  boost::system::error_code ignored;
  acceptor_.close(ignored);
}

}  // namespace quorl::cloud::http
