#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include <boost/asio/ip/tcp.hpp>

#include "auth/caller.h"
#include "db/connection.h"
#include "http/message.h"
#include "realtime/hub.h"

namespace quorl::cloud::realtime {

// Realtime over WebSocket as the client library speaks it: channels with broadcast, presence and
// database changes, private channels authorised by the policies on realtime.messages, and the
// REST broadcast endpoint.
class RealtimeService {
 public:
  RealtimeService(const Keys& keys, db::Pool& pool);
  ~RealtimeService();

  // Takes over an upgraded connection to /realtime/v1/websocket.
  void accept(boost::asio::ip::tcp::socket socket, http::Request request);
  // POST /realtime/v1/api/broadcast
  http::Response http_broadcast(const http::Request& request);

  // Listens for committed changes until stop().
  void start_change_listener(const std::string& conninfo);
  void stop();

  Hub& hub() { return hub_; }
  Permissions authorize(const db::Caller& caller, const std::string& topic, bool is_private);
  const Keys& keys() const { return keys_; }

 private:
  void listen_for_changes(std::string conninfo);
  void dispatch_change(const nlohmann::json& change);
  nlohmann::json table_columns(const std::string& schema, const std::string& table);

  const Keys& keys_;
  db::Pool& pool_;
  Hub hub_;
  std::atomic<bool> stopping_{false};
  std::thread listener_;
  std::mutex columns_mutex_;
  std::map<std::string, nlohmann::json> columns_;
};

}  // namespace quorl::cloud::realtime
