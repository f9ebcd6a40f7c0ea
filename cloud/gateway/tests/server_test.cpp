#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/time.h>

#include <atomic>
#include <thread>

#include <boost/asio/connect.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>

#include "http/server.h"

namespace quorl::cloud::http {
namespace {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

// A server on a free loopback port with one I/O thread, answering 200 with the body's size.
class RunningServer {
 public:
  explicit RunningServer(ServerLimits limits) {
    contexts_.push_back(std::make_unique<asio::io_context>(1));
    work_.emplace(asio::make_work_guard(*contexts_.front()));
    server_ = std::make_unique<Server>(
        contexts_, 0,
        [this](const Request& request) -> Reply {
          ++handled;
          return make_response(200, std::to_string(request.body().size()));
        },
        Server::UpgradeHandler{}, std::move(limits));
    server_->start();
    thread_ = std::thread([this] { contexts_.front()->run(); });
  }
  ~RunningServer() {
    // The listener closes on its own thread; then the thread runs until every connection's
    // coroutine has ended, so none is destroyed half-way with the server.
    asio::post(*contexts_.front(), [this] { server_->stop(); });
    work_.reset();
    thread_.join();
  }
  std::uint16_t port() const { return server_->port(); }
  std::atomic<int> handled{0};

 private:
  std::vector<std::unique_ptr<asio::io_context>> contexts_;
  std::unique_ptr<Server> server_;
  std::optional<asio::executor_work_guard<asio::io_context::executor_type>> work_;
  std::thread thread_;
};

// Sends the bytes and reads until the server closes the connection. A server that never answers
// fails the test once the socket's read deadline passes instead of hanging it.
std::string exchange(std::uint16_t port, const std::string& bytes) {
  asio::io_context io;
  tcp::socket socket(io);
  socket.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), port));
  timeval deadline{20, 0};
  setsockopt(socket.native_handle(), SOL_SOCKET, SO_RCVTIMEO, &deadline, sizeof deadline);
  boost::system::error_code error;
  asio::write(socket, asio::buffer(bytes), error);
  std::string answer;
  std::array<char, 4096> chunk;
  for (;;) {
    const auto n = socket.read_some(asio::buffer(chunk), error);
    answer.append(chunk.data(), n);
    if (error) break;
  }
  return answer;
}

std::string status_line(const std::string& answer) { return answer.substr(0, answer.find("\r\n")); }

TEST(Server, AHeadOverTheLimitIsAnswered431) {
  ServerLimits limits;
  limits.header_limit = 1024;
  RunningServer server(limits);
  const std::string answer =
      exchange(server.port(), "GET / HTTP/1.1\r\nHost: x\r\nX-Large: " + std::string(4000, 'a') + "\r\nConnection: close\r\n\r\n");
  EXPECT_EQ(status_line(answer), "HTTP/1.1 431 Request Header Fields Too Large");
  EXPECT_EQ(server.handled, 0);
  // A head within the limit still reaches the handler.
  EXPECT_EQ(status_line(exchange(server.port(), "GET / HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n")), "HTTP/1.1 200 OK");
}

TEST(Server, ARequestRefusedFromItsHeadIsAnsweredWithoutItsBody) {
  ServerLimits limits;
  limits.body_limit = [](std::string_view) { return std::uint64_t{1} << 30; };
  limits.answer_before_body = [](const Request& head, const Client&) -> std::optional<Reply> {
    if (head.target() == "/refused") return Reply(make_response(403, "{}"));
    return std::nullopt;
  };
  RunningServer server(limits);
  // 100 MB announced, a few bytes sent: the answer must not wait for the rest.
  const std::string head = "Host: x\r\nContent-Length: 100000000\r\nConnection: close\r\n\r\n";
  EXPECT_EQ(status_line(exchange(server.port(), "PUT /refused HTTP/1.1\r\n" + head + "some bytes")), "HTTP/1.1 403 Forbidden");
  EXPECT_EQ(server.handled, 0);

  const std::string allowed = exchange(server.port(), "PUT /allowed HTTP/1.1\r\nHost: x\r\nContent-Length: 5\r\nConnection: close\r\n\r\nhello");
  EXPECT_EQ(status_line(allowed), "HTTP/1.1 200 OK");
  EXPECT_EQ(allowed.substr(allowed.size() - 1), "5");
  EXPECT_EQ(server.handled, 1);
}

TEST(Server, AClientThatSendsAllOfARefusedBodyStillHearsTheAnswer) {
  ServerLimits limits;
  limits.body_limit = [](std::string_view) { return std::uint64_t{64} << 20; };
  limits.answer_before_body = [](const Request&, const Client&) -> std::optional<Reply> { return Reply(make_response(413, "{}")); };
  RunningServer server(limits);
  // An ordinary client sends the whole body it announced before it reads: a server that stopped
  // reading part-way would reset the connection and the client would lose the answer.
  const std::string body(12u << 20, 'x');
  asio::io_context io;
  tcp::socket socket(io);
  socket.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), server.port()));
  timeval deadline{20, 0};
  setsockopt(socket.native_handle(), SOL_SOCKET, SO_RCVTIMEO, &deadline, sizeof deadline);
  setsockopt(socket.native_handle(), SOL_SOCKET, SO_SNDTIMEO, &deadline, sizeof deadline);
  boost::system::error_code write_error;
  asio::write(socket, asio::buffer("PUT /big HTTP/1.1\r\nHost: x\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body), write_error);
  EXPECT_FALSE(write_error) << write_error.message();
  std::string answer;
  std::array<char, 4096> chunk;
  boost::system::error_code read_error;
  while (!read_error) answer.append(chunk.data(), socket.read_some(asio::buffer(chunk), read_error));
  EXPECT_EQ(status_line(answer), "HTTP/1.1 413 Payload Too Large");
  EXPECT_EQ(read_error, asio::error::eof);
  EXPECT_EQ(server.handled, 0);
}

}  // namespace
}  // namespace quorl::cloud::http
