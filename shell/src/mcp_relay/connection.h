// One agent connection: reads one request head, runs the request handler, writes the one answer
// and closes. Everything it does runs on its own strand; other threads reach it only through
// abort() and the reply channel's wake-up.
#pragma once

#include <array>
#include <boost/asio/awaitable.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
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

 private:
  enum class BodyRead { complete, too_large, failed, abandoned };
  enum class ReplyWait { settled, abandoned };

  boost::asio::awaitable<void> run();
  boost::asio::awaitable<HeadReader::State> read_head(HeadReader& reader);
  // The request handler: the answer for the agent, or nothing when the request was abandoned.
  boost::asio::awaitable<std::optional<Response>> handle(HeadReader& reader);
  boost::asio::awaitable<BodyRead> read_body(HeadReader& reader, std::string& body);
  boost::asio::awaitable<ReplyWait> wait_for_reply(ReplyChannel& channel);
  boost::asio::awaitable<void> write_response(const Response& response);
  boost::asio::awaitable<void> write_parser_refusal(unsigned status);
  boost::asio::awaitable<void> close_gracefully();

  std::function<void()> reply_waker();
  void watch_for_hang_up();
  void close_socket();

  boost::asio::ip::tcp::socket socket_;
  boost::asio::steady_timer timer_;
  boost::asio::steady_timer reply_timer_;
  std::shared_ptr<RelayShared> shared_;
  std::function<void()> on_end_;
  std::array<char, 4096> read_buffer_{};
  bool aborted_ = false;
  bool timed_out_ = false;
  bool watching_hang_up_ = false;
  bool peer_gone_ = false;
  bool request_fully_read_ = false;
};

}  // namespace quorl::relay
