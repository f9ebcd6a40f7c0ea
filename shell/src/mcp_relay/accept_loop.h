// The accept loop of one started relay: admits at most 32 connections at a time, ends those whose
// deadline passed, and on shutdown aborts them all and waits for them before it frees the port.
#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "relay_shared.h"

namespace quorl::relay {

class Connection;

class AcceptLoop : public std::enable_shared_from_this<AcceptLoop> {
 public:
  using Strand = boost::asio::strand<boost::asio::io_context::executor_type>;

  // `acceptor` is bound and listening, on `strand`.
  AcceptLoop(boost::asio::io_context& runtime, Strand strand,
             boost::asio::ip::tcp::acceptor acceptor, std::shared_ptr<RelayShared> shared);

  void start();
  // Stops accepting, aborts every connection, waits until each has ended, then closes the
  // listener; `drained` is called after that, on the loop's strand.
  void shutdown(std::function<void()> drained);

 private:
  void accept_next();
  void on_accept(boost::system::error_code ec, boost::asio::ip::tcp::socket socket);
  void connection_ended(std::uint64_t id);
  void finish_if_drained();
  // One timer for all connections: while any is open, their deadlines are looked at every
  // kDeadlineSweepInterval, instead of each arming and cancelling a timer of its own per step.
  void start_sweeping();
  void sweep_deadlines();

  boost::asio::io_context& runtime_;
  Strand strand_;
  boost::asio::ip::tcp::acceptor acceptor_;
  boost::asio::steady_timer retry_timer_;
  boost::asio::steady_timer sweep_timer_;
  bool sweeping_ = false;  // strand only
  std::shared_ptr<RelayShared> shared_;
  std::uint64_t next_connection_id_ = 0;  // strand only
  std::function<void()> drained_;         // strand only
  // Connections end on their own threads; the open ones are counted here without a trip to the
  // loop's strand.
  std::mutex connections_lock_;
  std::unordered_map<std::uint64_t, std::weak_ptr<Connection>> connections_;
  bool shutting_down_ = false;
};

}  // namespace quorl::relay
