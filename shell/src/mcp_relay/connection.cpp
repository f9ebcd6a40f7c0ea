#include "connection.h"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/string_body.hpp>
#include <chrono>
#include <ctime>

#include "relay_constants.h"

namespace quorl::relay {

namespace asio = boost::asio;
namespace http = boost::beast::http;
using boost::system::error_code;

namespace {

// The IMF-fixdate of now, written without the C locale's day and month names; the text changes
// once a second, so each thread keeps the last one.
const std::string& http_date() {
  static constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  thread_local std::time_t cached_second = -1;
  thread_local std::string cached_text;
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  if (now != cached_second) {
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[40];
    std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d GMT", kDays[utc.tm_wday],
                  utc.tm_mday, kMonths[utc.tm_mon], utc.tm_year + 1900, utc.tm_hour, utc.tm_min,
                  utc.tm_sec);
    cached_text = text;
    cached_second = now;
  }
  return cached_text;
}

// How long a closing connection keeps reading what the agent still sends when the request was not
// read to its end, so that the answer is not lost to a reset caused by unread bytes.
constexpr std::chrono::seconds kLingerTime{1};

}  // namespace

Connection::Connection(asio::ip::tcp::socket socket, std::shared_ptr<RelayShared> shared,
                       std::function<void()> on_end)
    : socket_(std::move(socket)),
      reply_timer_(socket_.get_executor(), std::chrono::steady_clock::time_point::max()),
      shared_(std::move(shared)),
      on_end_(std::move(on_end)) {}

Connection::~Connection() {
  if (on_end_)
    on_end_();
}

void Connection::start() {
  asio::co_spawn(
      socket_.get_executor(), [self = shared_from_this()] { return self->run(); }, asio::detached);
}

void Connection::abort() {
  asio::post(socket_.get_executor(), [self = shared_from_this()] {
    self->aborted_ = true;
    self->clear_deadline();
    self->close_socket();
    self->reply_timer_.cancel();
  });
}

void Connection::deadline_passed() {
  asio::post(socket_.get_executor(), [self = shared_from_this()] { self->on_deadline_passed(); });
}

void Connection::set_deadline(Deadline what, std::chrono::steady_clock::duration after) {
  deadline_ends_ = what;
  timed_out_ = false;
  deadline_.store((std::chrono::steady_clock::now() + after).time_since_epoch().count(),
                  std::memory_order_relaxed);
}

void Connection::clear_deadline() {
  deadline_.store(kNoDeadline, std::memory_order_relaxed);
}

// On the strand. The sweep looked a moment ago: the deadline may have been cleared or moved on to
// the next step since, and then this one has nothing to end.
void Connection::on_deadline_passed() {
  if (!deadline_behind(std::chrono::steady_clock::now()))
    return;
  clear_deadline();
  timed_out_ = true;
  error_code ignored;
  switch (deadline_ends_) {
    case Deadline::head_read:
    case Deadline::linger:
      close_socket();
      break;
    case Deadline::body_read:
      socket_.cancel(ignored);
      break;
    case Deadline::reply:
      reply_timer_.cancel();
      break;
  }
}

void Connection::close_socket() {
  error_code ignored;
  socket_.close(ignored);
}

asio::awaitable<void> Connection::run() {
  try {
    HeadReader reader;
    const auto state = co_await read_head(reader);
    if (aborted_)
      co_return;
    switch (state) {
      case HeadReader::State::complete: {
        auto response = co_await handle(reader);
        if (response && !aborted_)
          co_await write_response(*response);
        break;
      }
      case HeadReader::State::bad_request:
        co_await write_parser_refusal(400);
        break;
      case HeadReader::State::too_large:
        co_await write_parser_refusal(431);
        break;
      case HeadReader::State::need_more:  // the agent went away or was too slow
      case HeadReader::State::http2_preface:
        break;
    }
  } catch (const std::exception&) {
    // A failure stays inside this connection: it simply ends.
  }
  close_socket();
}

asio::awaitable<HeadReader::State> Connection::read_head(HeadReader& reader) {
  set_deadline(Deadline::head_read, kHeaderReadTimeout);
  auto state = HeadReader::State::need_more;
  while (state == HeadReader::State::need_more) {
    error_code ec;
    const std::span<char> space = reader.read_space();
    const std::size_t received = co_await socket_.async_read_some(
        asio::buffer(space.data(), space.size()), asio::redirect_error(asio::use_awaitable, ec));
    if (ec || aborted_ || timed_out_)
      break;
    state = reader.commit(received);
  }
  clear_deadline();
  co_return state;
}

asio::awaitable<Connection::BodyRead> Connection::read_body(HeadReader& reader, std::string& body) {
  http::request_parser<http::string_body> parser(std::move(reader.parser()));
  parser.body_limit(shared_->limits.max_body_bytes);
  parser.eager(true);
  // Usually the whole body came with the head: parse it before touching the socket or a timer.
  error_code ec;
  std::string_view received = reader.leftover();
  while (!parser.is_done() && !received.empty()) {
    const std::size_t used = parser.put(asio::buffer(received.data(), received.size()), ec);
    received.remove_prefix(used);
    if (ec == http::error::need_more)
      ec = {};
    if (ec || used == 0)
      break;
  }
  if (!ec && !parser.is_done()) {
    boost::beast::flat_buffer buffer;
    buffer.commit(asio::buffer_copy(buffer.prepare(received.size()),
                                    asio::buffer(received.data(), received.size())));
    received = {};
    set_deadline(Deadline::body_read, kBodyReadTimeout);
    const auto& head = parser.get();
    if (head.version() == 11 && boost::beast::iequals(head[http::field::expect], "100-continue")) {
      static constexpr std::string_view kContinue = "HTTP/1.1 100 Continue\r\n\r\n";
      co_await asio::async_write(socket_, asio::buffer(kContinue.data(), kContinue.size()),
                                 asio::redirect_error(asio::use_awaitable, ec));
    }
    if (!ec)
      co_await http::async_read(socket_, buffer, parser,
                                asio::redirect_error(asio::use_awaitable, ec));
    clear_deadline();
    if (aborted_)
      co_return BodyRead::abandoned;
    if (timed_out_)
      co_return BodyRead::failed;
    request_fully_read_ = buffer.size() == 0;
  } else {
    request_fully_read_ = received.empty();
  }
  if (ec == http::error::body_limit)
    co_return BodyRead::too_large;
  if (ec)
    co_return BodyRead::failed;
  body = std::move(parser.get().body());
  co_return BodyRead::complete;
}

std::function<void()> Connection::reply_waker() {
  return [weak = weak_from_this()] {
    if (auto self = weak.lock()) {
      asio::post(self->socket_.get_executor(), [self] { self->reply_timer_.cancel(); });
    }
  };
}

// Without half-close, an agent that shuts down its side while waiting has given up on the request.
// Bytes it sends meanwhile (a pipelined request) are read and ignored.
void Connection::watch_for_hang_up() {
  socket_.async_read_some(asio::buffer(discard_buffer_),
                          [self = shared_from_this()](error_code ec, std::size_t) {
                            if (!self->watching_hang_up_)
                              return;
                            if (ec) {
                              self->peer_gone_ = true;
                              self->reply_timer_.cancel();
                              return;
                            }
                            self->watch_for_hang_up();
                          });
}

asio::awaitable<Connection::ReplyWait> Connection::wait_for_reply(ReplyChannel& channel) {
  set_deadline(Deadline::reply, shared_->limits.request_timeout);
  watching_hang_up_ = true;
  watch_for_hang_up();
  // Each wake-up (reply, hang-up, abort, the deadline) cancels the wait; the loop sees which.
  while (!channel.settled() && !aborted_ && !peer_gone_ && !timed_out_) {
    error_code ec;
    co_await reply_timer_.async_wait(asio::redirect_error(asio::use_awaitable, ec));
  }
  clear_deadline();
  watching_hang_up_ = false;
  if (aborted_ || peer_gone_)
    co_return ReplyWait::abandoned;
  error_code ignored;
  socket_.cancel(ignored);
  co_return ReplyWait::settled;
}

// Header names go out in lower case, the relay's own ones included. A date the front end's reply
// carries is the one sent; the relay adds its own only where there is none. The head is written
// as one string beside the body, in one gather write, without copying the body.
asio::awaitable<void> Connection::write_response(const Response& response) {
  const std::string head = response_head(response, http_date());
  const std::array<asio::const_buffer, 2> buffers = {asio::buffer(head),
                                                     asio::buffer(response.body)};
  error_code ec;
  co_await asio::async_write(socket_, buffers, asio::redirect_error(asio::use_awaitable, ec));
  if (ec)
    co_return;
  socket_.shutdown(asio::ip::tcp::socket::shutdown_send, ec);
  // Most requests were read to their end, and the connection can close at once.
  if (!ec && !request_fully_read_)
    co_await linger();
}

asio::awaitable<void> Connection::write_parser_refusal(std::uint16_t status) {
  Response refusal{.status = status, .headers = {}, .body = {}};
  refusal.set("connection", "close");
  co_await write_response(refusal);
}

asio::awaitable<void> Connection::linger() {
  error_code ec;
  set_deadline(Deadline::linger, kLingerTime);
  while (!aborted_) {
    co_await socket_.async_read_some(asio::buffer(discard_buffer_),
                                     asio::redirect_error(asio::use_awaitable, ec));
    if (ec)
      break;
  }
  clear_deadline();
}

}  // namespace quorl::relay
