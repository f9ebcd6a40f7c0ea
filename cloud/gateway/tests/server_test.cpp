/*
 * Runs the HTTP server on a loopback port and compares the raw bytes it sends back. A test fills
 * in ServerLimits, starts a RunningServer and sends hand-written requests, mostly through
 * exchange, which reads until the server closes the connection. The handled counter shows whether
 * an answer came from the plain handler or from an earlier refusal or a body sink. Streamed bodies
 * end up in a Collected that the test shares with its CollectingSink.
 */
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/time.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include <boost/asio/connect.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>

#include "http/body_sink.h"
#include "http/server.h"

namespace quorl::cloud::http {
namespace {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

// Puts the body's length in the answer, so a test that sends "hello" can look for a final "5".
Reply answer_body_size(const Request& request) { return make_response(200, std::to_string(request.body().size())); }

// A server on a free loopback port with one I/O thread, answering 200 with the body's size unless
// told otherwise.
class RunningServer {
 public:
  explicit RunningServer(ServerLimits limits, Server::PlainHandler handler = answer_body_size) {
    contexts_.push_back(std::make_unique<asio::io_context>(1));
    // Without this guard, run() could return as soon as the context had nothing to do. It must
    // exist before the thread starts.
    work_.emplace(asio::make_work_guard(*contexts_.front()));
    // Port 0 lets the system choose a free port, which port() reads back.
    server_ = std::make_unique<Server>(
        contexts_, 0,
        [this, handler = std::move(handler)](const Request& request) -> Reply {
          ++handled;
          return handler(request);
        },
        Server::UpgradeHandler{}, std::move(limits));
    server_->start();
    thread_ = std::thread([this] { contexts_.front()->run(); });
  }
  ~RunningServer() {
    // The listener closes on its own thread; then the thread runs until every connection's
    // coroutine has ended, so none is destroyed half-way with the server.
    asio::post(*contexts_.front(), [this] { server_->stop(); });
    // Dropping the guard lets run() return when the work is done, and the stop posted above counts
    // as work, so it still runs first. Without the reset the join would wait forever.
    work_.reset();
    thread_.join();
  }
  std::uint16_t port() const { return server_->port(); }
  // Atomic because the I/O thread counts while the test's thread reads.
  std::atomic<int> handled{0};

 private:
  // Members are destroyed in reverse order, so the server goes before the contexts it runs on.
  // Keep the contexts declared first.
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
  // A write error does not end the exchange: a server may refuse and close while bytes are still
  // on their way, and its answer is still to be read.
  asio::write(socket, asio::buffer(bytes), error);
  std::string answer;
  std::array<char, 4096> chunk;
  for (;;) {
    const auto n = socket.read_some(asio::buffer(chunk), error);
    // Appending before the error check is harmless, as a failed read reports zero bytes.
    answer.append(chunk.data(), n);
    if (error) break;
  }
  return answer;
}

// With no line break in the answer, find gives npos and the whole text comes back, so an empty
// answer shows up as an empty string in the failed comparison.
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
  // 1 GiB is well above the 100 MB announced, so the refusal can only come from the hook below.
  limits.body_limit = [](std::string_view) { return std::uint64_t{1} << 30; };
  // The hook sees the head alone. A Reply settles the request at once; nullopt lets the body be
  // read and the handler run.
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
  // The limit of 64 MiB leaves room for the 12 MiB body, so the 413 is the hook's answer and not
  // the limit's.
  limits.body_limit = [](std::string_view) { return std::uint64_t{64} << 20; };
  limits.answer_before_body = [](const Request&, const Client&) -> std::optional<Reply> { return Reply(make_response(413, "{}")); };
  RunningServer server(limits);
  // An ordinary client sends the whole body it announced before it reads: a server that stopped
  // reading part-way would reset the connection and the client would lose the answer.
  const std::string body(12u << 20, 'x');
  // The socket is driven by hand because the test needs the write's error and the reason the
  // reading ended, which exchange does not report.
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
  // eof means an orderly close; a reset would give another error. The request did not ask for the
  // connection to close, so this also shows that the server closes it after refusing a body.
  EXPECT_EQ(read_error, asio::error::eof);
  EXPECT_EQ(server.handled, 0);
}

// Keeps what reaches it, in the pieces it came in; refuses to take more than `capacity` bytes.
struct Collected {
  // Guards the fields below, which the sink fills on the server's thread and the test reads on its
  // own.
  std::mutex lock;
  std::string bytes;
  std::size_t pieces = 0;
  // Empty until finish is called, so a sink that was never finished differs from one finished with
  // false.
  std::optional<bool> finished_complete;
};

// The server owns the sink, so the bytes live in a shared Collected that outlasts it. A write that
// returns false refuses the piece, and finish then turns the outcome into the answer: 201 for a
// whole body, 507 for a broken one.
class CollectingSink : public BodySink {
 public:
  CollectingSink(std::shared_ptr<Collected> into, std::size_t capacity) : into_(std::move(into)), capacity_(capacity) {}
  bool write(std::string_view piece) override {
    std::lock_guard guard(into_->lock);
    // Checked before appending, so a refused piece leaves nothing behind and the stored size never
    // passes the capacity.
    if (into_->bytes.size() + piece.size() > capacity_) return false;
    into_->bytes.append(piece);
    ++into_->pieces;
    return true;
  }
  Reply finish(bool complete) override {
    std::lock_guard guard(into_->lock);
    into_->finished_complete = complete;
    return make_response(complete ? 201 : 507, "{}");
  }

 private:
  std::shared_ptr<Collected> into_;
  std::size_t capacity_;
};

std::string patterned(std::size_t size) {
  std::string bytes(size, '\0');
  // The product alone repeats every 256 bytes; the quotient shifts the pattern every 4093. Byte 0
  // is 0 and byte 4096 is 1, so blocks lost or swapped on the way show up in the comparison.
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 131 + i / 4093) & 0xff);
  return bytes;
}

// Encodes a body for chunked transfer, with at most piece bytes in a chunk. piece must be above
// zero or the loop never advances. An empty body gives just the closing zero chunk.
std::string chunked(const std::string& body, std::size_t piece) {
  std::string out;
  for (std::size_t at = 0; at < body.size(); at += piece) {
    const auto part = body.substr(at, piece);
    char size[32];
    // Chunk sizes are hexadecimal: 300000 bytes are announced as 493e0.
    std::snprintf(size, sizeof size, "%zx\r\n", part.size());
    out += size + part + "\r\n";
  }
  return out + "0\r\n\r\n";
}

TEST(Server, AStreamedBodyReachesItsSinkWholeAndTheSinkAnswers) {
  const std::string body = patterned(5u << 20);  // several of the server's read blocks
  struct Case {
    const char* name;
    std::string request;
  };
  const Case cases[] = {
      {"announced length", "PUT /stream HTTP/1.1\r\nHost: x\r\nContent-Length: " + std::to_string(body.size()) +
                               "\r\nConnection: close\r\n\r\n" + body},
      {"chunked", "PUT /stream HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n" +
                      chunked(body, 300000)},
  };
  for (const auto& c : cases) {
    auto collected = std::make_shared<Collected>();
    ServerLimits limits;
    limits.body_limit = [](std::string_view) { return std::uint64_t{64} << 20; };
    limits.stream_body = [collected](const Request& head, const Client&) -> std::unique_ptr<BodySink> {
      // A null sink passes the request over, which then takes the ordinary path to the handler.
      if (head.target() != "/stream") return nullptr;
      return std::make_unique<CollectingSink>(collected, std::size_t{1} << 30);
    };
    // A fresh server for each case starts handled at zero again, which the counts below rely on.
    RunningServer server(limits);
    EXPECT_EQ(status_line(exchange(server.port(), c.request)), "HTTP/1.1 201 Created") << c.name;
    std::lock_guard guard(collected->lock);
    // Compared inside EXPECT_TRUE so that a failure prints a byte count instead of two bodies of 5
    // MiB.
    EXPECT_TRUE(collected->bytes == body) << c.name << ": " << collected->bytes.size() << " bytes arrived";
    EXPECT_GT(collected->pieces, 1u) << c.name << ": the body was held whole";
    EXPECT_EQ(collected->finished_complete, true) << c.name;
    EXPECT_EQ(server.handled, 0) << c.name;
    // A target the hook passes over is read whole and handled as before.
    const std::string plain = exchange(server.port(), "PUT /plain HTTP/1.1\r\nHost: x\r\nContent-Length: 5\r\nConnection: close\r\n\r\nhello");
    EXPECT_EQ(plain.substr(plain.size() - 1), "5") << c.name;
    EXPECT_EQ(server.handled, 1) << c.name;
  }
}

TEST(Server, AStreamedBodyStopsWhereTheSinkOrTheLimitRefusesIt) {
  const std::string body = patterned(3u << 20);
  struct Case {
    const char* name;
    std::size_t sink_capacity;
    std::uint64_t body_limit;
    const char* status;
  };
  // The body is 3 MiB. Each case sets one bound to 1 MiB and the other to 64 MiB, so the status
  // tells which of them stopped it. The sink can only answer 201 or 507, so the 413 comes from the
  // server.
  const Case cases[] = {
      {"the sink refuses", 1u << 20, 64u << 20, "HTTP/1.1 507 Insufficient Storage"},
      {"past the body limit", 64u << 20, 1u << 20, "HTTP/1.1 413 Payload Too Large"},
  };
  for (const auto& c : cases) {
    auto collected = std::make_shared<Collected>();
    ServerLimits limits;
    limits.body_limit = [limit = c.body_limit](std::string_view) { return limit; };
    limits.stream_body = [collected, capacity = c.sink_capacity](const Request&, const Client&) -> std::unique_ptr<BodySink> {
      return std::make_unique<CollectingSink>(collected, capacity);
    };
    RunningServer server(limits);
    // Sent without a length, the size is only known as the body arrives.
    const std::string answer = exchange(
        server.port(), "PUT /stream HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n" + chunked(body, 200000));
    EXPECT_EQ(status_line(answer), c.status) << c.name;
    std::lock_guard guard(collected->lock);
    // Whichever side refuses, no more than 1 MiB may have been stored by then.
    EXPECT_LE(collected->bytes.size(), std::size_t{1} << 20) << c.name;
    EXPECT_EQ(server.handled, 0) << c.name;
  }
}

TEST(Server, AFileAnswerSendsTheFileFromDiskAndKeepsTheConnection) {
  // The process id keeps test runs going on at the same time from sharing a file.
  const auto path = std::filesystem::temp_directory_path() / ("quorl-sent-file-" + std::to_string(::getpid()));
  const std::string content = patterned((3u << 20) + 12345);  // more than one block, not a whole number of them
  // The temporary stream closes at the end of this statement, so the content is written out before
  // the server opens the file.
  std::ofstream(path, std::ios::binary) << content;
  ServerLimits limits;
  RunningServer server(limits, [&path](const Request&) -> Reply {
    // The head is made with an empty body; the Content-Length checked below has to come from the
    // file.
    Response head = make_response(200, "", "image/png");
    return Reply::with_file(std::move(head), SentFile::open(path));
  });
  // A GET, a HEAD and a last GET on one connection: each answer must end exactly where it says.
  const std::string get = "GET /f HTTP/1.1\r\nHost: x\r\n\r\n";
  // All three requests are written at once and only the last asks to close, so the answers arrive
  // back to back in one string.
  const std::string answer =
      exchange(server.port(), get + "HEAD /f HTTP/1.1\r\nHost: x\r\n\r\n" + "GET /f HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
  // Removed before the first assertion, so a failed ASSERT does not leave the file behind.
  std::filesystem::remove(path);
  const std::string length = "Content-Length: " + std::to_string(content.size()) + "\r\n";
  std::size_t at = 0;
  // Walks the answers by their own lengths. The HEAD answer announces the file's 3158073 bytes but
  // sends none, so the third head must start right after its blank line.
  for (const bool with_body : {true, false, true}) {
    const auto head_end = answer.find("\r\n\r\n", at);
    ASSERT_NE(head_end, std::string::npos) << "an answer is missing";
    const std::string head = answer.substr(at, head_end + 4 - at);
    EXPECT_EQ(status_line(head), "HTTP/1.1 200 OK");
    EXPECT_NE(head.find(length), std::string::npos) << head;
    EXPECT_NE(head.find("Content-Type: image/png"), std::string::npos) << head;
    at = head_end + 4;
    if (with_body) {
      EXPECT_TRUE(answer.compare(at, content.size(), content) == 0) << "the file arrived changed";
      at += content.size();
    }
  }
  // Catches stray bytes, such as a body sent after the HEAD answer.
  EXPECT_EQ(at, answer.size()) << "bytes after the last answer";
  EXPECT_EQ(server.handled, 3);
}

}  // namespace
}  // namespace quorl::cloud::http
