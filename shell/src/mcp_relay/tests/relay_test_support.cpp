/*
 * Implements the pieces the relay tests share: a channel that records messages under a lock and
 * wakes waiting tests, an io_context run by two threads, and a small blocking HTTP client. The
 * client writes raw request text and collects bytes until the connection ends, and parse_answer()
 * turns them into fields. Keeping requests as plain text lets tests send malformed ones that an
 * HTTP library would not build.
 */
#include "relay_test_support.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/string_body.hpp>

#include "token_digests.h"

namespace quorl::relay::testing {

namespace asio = boost::asio;
using asio::ip::tcp;

bool RecordingChannel::send(const std::string& json_message) {
  std::lock_guard guard(lock_);
  // A refused or closed channel records nothing, so messages() shows only what was accepted.
  if (refuse_ || closed_)
    return false;
  // Text that is not JSON throws here, before either list grows, so messages_ and texts_ keep the
  // same length and order.
  messages_.push_back(nlohmann::json::parse(json_message));
  texts_.push_back(json_message);
  changed_.notify_all();
  return true;
}

void RecordingChannel::close() {
  std::lock_guard guard(lock_);
  closed_ = true;
  changed_.notify_all();
}

void RecordingChannel::refuse_messages(bool refuse) {
  std::lock_guard guard(lock_);
  refuse_ = refuse;
}

std::vector<nlohmann::json> RecordingChannel::messages() const {
  std::lock_guard guard(lock_);
  return messages_;
}

std::vector<std::string> RecordingChannel::texts() const {
  std::lock_guard guard(lock_);
  return texts_;
}

bool RecordingChannel::closed() const {
  std::lock_guard guard(lock_);
  return closed_;
}

std::optional<nlohmann::json> RecordingChannel::wait_for(
    const std::function<bool(const nlohmann::json&)>& match, std::chrono::milliseconds timeout) {
  std::unique_lock guard(lock_);
  std::optional<nlohmann::json> found;
  // The predicate is checked before any waiting and scans from the oldest message, so one that
  // arrived earlier is found at once, and repeated calls can return the same one. It runs with
  // lock_ held, so match must not call back into this channel.
  changed_.wait_for(guard, timeout, [&] {
    for (const auto& message : messages_) {
      if (match(message)) {
        found = message;
        return true;
      }
    }
    return false;
  });
  return found;
}

std::optional<nlohmann::json> RecordingChannel::wait_for_request(
    std::chrono::milliseconds timeout) {
  return wait_for([](const nlohmann::json& m) { return m["type"] == "request"; }, timeout);
}

std::optional<nlohmann::json> RecordingChannel::wait_for_cancel(std::uint64_t id,
                                                                std::chrono::milliseconds timeout) {
  // The id is read only once the type fits, because operator[] on a const json needs the key to
  // exist.
  return wait_for([id](const nlohmann::json& m) { return m["type"] == "cancel" && m["id"] == id; },
                  timeout);
}

Runtime::Runtime() {
  // The work guard must exist before the threads start, or run() would return at once for lack of
  // work.
  work_.emplace(io_.get_executor());
  for (int i = 0; i < 2; ++i)
    threads_.emplace_back([this] { io_.run(); });
}

Runtime::~Runtime() {
  work_.reset();
  // Handlers still queued are not run after this. The join below is needed because destroying a
  // joinable std::thread ends the program.
  io_.stop();
  for (auto& thread : threads_)
    thread.join();
}

shell::CommandOutcome call(const std::function<void(shell::CommandCompletion)>& command) {
  // The promise is shared so that the lambda can be copied and a completion arriving after the
  // timeout still finds it alive. A second completion would make set_value() throw.
  auto promise = std::make_shared<std::promise<shell::CommandOutcome>>();
  auto future = promise->get_future();
  command([promise](shell::CommandOutcome outcome) { promise->set_value(std::move(outcome)); });
  if (future.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
    return shell::CommandOutcome::reject("test: command did not complete");
  }
  return future.get();
}

std::uint16_t free_port() {
  asio::io_context io;
  // Port 0 lets the system choose. The acceptor closes on return and nothing reserves the port
  // afterwards.
  tcp::acceptor acceptor(io, tcp::endpoint(asio::ip::address_v4::loopback(), 0));
  return acceptor.local_endpoint().port();
}

nlohmann::json limits_json(std::uint64_t max_body, std::uint64_t max_response,
                           std::uint64_t timeout_ms, std::uint64_t max_inflight) {
  // All four arguments have the same type, so their order matters: limits_json(100, 1024, 100'000,
  // 8) allows 100-byte request bodies and 8 requests in flight.
  return {{"maxBodyBytes", max_body},
          {"maxResponseBytes", max_response},
          {"requestTimeoutMs", timeout_ms},
          {"maxInflight", max_inflight}};
}

std::string digest_hex(const std::string& token) {
  return digest_to_hex(sha256(token));
}

const std::string* HttpAnswer::header(const std::string& lower_name) const {
  // Returns the first match. The pointer is into this answer, so it must not outlive it.
  for (const auto& [name, value] : headers) {
    if (name == lower_name)
      return &value;
  }
  return nullptr;
}

HttpAnswer parse_answer(const std::string& raw) {
  HttpAnswer answer;
  answer.raw = raw;
  if (raw.empty())
    return answer;
  answer.answered = true;
  namespace http = boost::beast::http;
  http::response_parser<http::string_body> parser;
  // Without eager parsing, put() would stop after the header and leave the body unread.
  parser.eager(true);
  boost::system::error_code ec;
  parser.put(asio::buffer(raw), ec);
  // An incomplete head leaves answered true but status 0.
  if (!parser.is_header_done())
    return answer;
  const auto& message = parser.get();
  answer.status = message.result_int();
  for (const auto& field : message) {
    std::string name(field.name_string());
    for (auto& c : name)
      c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    answer.headers.emplace_back(name, std::string(field.value()));
  }
  answer.body = message.body();
  return answer;
}

HttpAnswer round_trip(std::uint16_t port, const std::string& request,
                      std::chrono::milliseconds timeout) {
  asio::io_context io;
  tcp::socket socket(io);
  socket.connect(tcp::endpoint(asio::ip::address_v4::loopback(), port));
  boost::system::error_code ec;
  // The error is ignored because the relay may answer and close before it has read the whole
  // request, and that answer is still wanted.
  asio::write(socket, asio::buffer(request), ec);
  std::string raw;
  std::array<char, 4096> chunk{};
  asio::steady_timer deadline(io, timeout);
  // Closing the socket makes the pending read fail, which ends the loop with the bytes received so
  // far. A cancelled timer arrives with an error and closes nothing.
  deadline.async_wait([&](boost::system::error_code timer_ec) {
    if (!timer_ec)
      socket.close();
  });
  std::function<void()> read_more = [&] {
    socket.async_read_some(asio::buffer(chunk),
                           [&](boost::system::error_code read_ec, std::size_t n) {
                             // Bytes are kept before the error is looked at, so data delivered
                             // along with it is not lost.
                             raw.append(chunk.data(), n);
                             if (read_ec) {
                               // Without this, io.run() would go on until the full timeout.
                               deadline.cancel();
                               return;
                             }
                             read_more();
                           });
  };
  read_more();
  io.run();
  return parse_answer(raw);
}

std::string post_request(std::uint16_t port, const std::string& token, const std::string& body,
                         const std::string& extra) {
  std::string request = "POST /mcp HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) + "\r\n";
  // An empty token leaves the Authorization line out, which is how tests ask for a 401.
  if (!token.empty())
    request += "Authorization: Bearer " + token + "\r\n";
  request +=
      "Content-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) + "\r\n";
  request += extra + "\r\n" + body;
  return request;
}

}  // namespace quorl::relay::testing
