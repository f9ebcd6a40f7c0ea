#pragma once

#include <deque>
#include <utility>
#include <map>
#include <memory>

#include <boost/asio/awaitable.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/websocket/stream.hpp>

#include "http/message.h"
#include "realtime/anonymous_sockets.h"
#include "realtime/hub.h"
#include "realtime/output_budget.h"

namespace quorl::cloud::realtime {

class RealtimeService;

// One client's WebSocket: reads channel messages and answers them on its io_context's one thread,
// and writes what the hub sends it in order.
class Session : public Peer, public std::enable_shared_from_this<Session> {
 public:
  Session(RealtimeService& service, boost::asio::ip::tcp::socket socket, Version version, std::string apikey,
          std::shared_ptr<void> slot);

  void start(http::Request request);
  void deliver(Frame frame) override;
  Version version() const override { return version_; }
  void close() override;

 private:
  // Holds `self` so the session outlives every step of the coroutine.
  boost::asio::awaitable<void> run(std::shared_ptr<Session> self, http::Request request);
  // Coroutines take their arguments by reference and are given named objects only: GCC 12 can
  // destroy a temporary argument of an awaited call twice.
  boost::asio::awaitable<void> handle(const Message& message);
  boost::asio::awaitable<void> join(const Message& message);
  void leave_all();
  void reply(const Message& to, const std::string& status, nlohmann::json response);
  void enqueue(Frame frame);
  void write_next();
  void drop_behind();
  std::optional<db::Caller> caller_for(const nlohmann::json& payload);

  RealtimeService& service_;
  boost::beast::websocket::stream<boost::beast::tcp_stream> ws_;
  Version version_;
  std::string apikey_;
  std::optional<std::string> access_token_;
  std::shared_ptr<void> slot_;
  // Counted among the anonymous sockets until a user's token comes.
  std::shared_ptr<AnonymousSockets::Entry> anonymous_;
  std::shared_ptr<OutputBudget::Account> output_;
  std::deque<Frame> queue_;
  std::size_t queued_bytes_ = 0;
  bool writing_ = false;
  bool closed_ = false;
  std::map<std::string, std::shared_ptr<Subscription>> subscriptions_;  // by topic
};

}  // namespace quorl::cloud::realtime
