// One agent connection: reads one request head, runs the request handler, writes the one answer
// and closes. Everything it does runs on its own strand; other threads reach it only through
// abort(), the reply channel's wake-up and the accept loop's deadline sweep.
#pragma once

#include <array>
#include <atomic>
#include <boost/asio/awaitable.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "head_reader.h"
#include "http_responses.h"
#include "relay_shared.h"

namespace quorl::relay {

class Connection : public std::enable_shared_from_this<Connection> {
 public:
  // `on_end` runs when the connection is gone, on whatever thread lets go of it last.
  Connection(boost::asio::ip::tcp::socket socket, std::shared_ptr<RelayShared> shared,
             std::function<void()> on_end);
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  void start();
  // Drops whatever the connection is doing, without an answer. Safe from any thread.
  void abort();

  // The connection's one deadline: no timer of its own, the accept loop's sweep reads it and calls
  // deadline_passed() once it is behind `now`. Safe from any thread.
  bool deadline_behind(std::chrono::steady_clock::time_point now) const {
    return deadline_.load(std::memory_order_relaxed) <= now.time_since_epoch().count();
  }
  void deadline_passed();

 private:
  enum class BodyRead { complete, too_large, failed, abandoned };
  enum class ReplyWait { settled, abandoned };

  boost::asio::awaitable<void> run();
  boost::asio::awaitable<HeadReader::State> read_head(HeadReader& reader);
  // The request handler: the answer for the agent, or nothing when the request was abandoned.
  boost::asio::awaitable<std::optional<Response>> handle(HeadReader& reader);
  boost::asio::awaitable<BodyRead> read_body(HeadReader& reader, std::string& body);
  // Waits for the reply once the channel has been armed to wake this connection.
  boost::asio::awaitable<ReplyWait> wait_for_reply(ReplyChannel& channel);
  boost::asio::awaitable<void> write_response(const Response& response);
  boost::asio::awaitable<void> write_parser_refusal(std::uint16_t status);
  // After the answer: reads what the agent still sends of an unfinished request, for a while, so
  // that the answer is not lost to a reset caused by unread bytes.
  boost::asio::awaitable<void> linger();

  // What a passed deadline ends: a slow head, a slow body, the wait for the front end's reply, or
  // the linger after the answer.
  enum class Deadline { head_read, body_read, reply, linger };
  void set_deadline(Deadline what, std::chrono::steady_clock::duration after);
  void clear_deadline();
  void on_deadline_passed();

  std::function<void()> reply_waker();
  void watch_for_hang_up();
  void close_socket();

  boost::asio::ip::tcp::socket socket_;
  // Only a wake-up for the reply wait: it never expires on its own.
  boost::asio::steady_timer reply_timer_;
  std::shared_ptr<RelayShared> shared_;
  std::function<void()> on_end_;
  // Bytes read only to be thrown away: a pipelined request while the reply is awaited, the rest of
  // a request that was refused. Small, so that a connection is a small allocation.
  std::array<char, 512> discard_buffer_{};
  static constexpr std::chrono::steady_clock::rep kNoDeadline =
      std::chrono::steady_clock::time_point::max().time_since_epoch().count();
  std::atomic<std::chrono::steady_clock::rep> deadline_{kNoDeadline};
  Deadline deadline_ends_ = Deadline::head_read;
  bool aborted_ = false;
  bool timed_out_ = false;
  bool watching_hang_up_ = false;
  bool peer_gone_ = false;
  bool request_fully_read_ = false;
};

}  // namespace quorl::relay
