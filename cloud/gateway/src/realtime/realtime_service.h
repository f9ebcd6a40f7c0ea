#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include <boost/asio/ip/tcp.hpp>

#include <boost/asio/awaitable.hpp>

#include "auth/caller.h"
#include "core/settings.h"
#include "db/pool.h"
#include "http/database_reply.h"
#include "http/message.h"
#include "realtime/hub.h"

namespace quorl::cloud::realtime {

// The largest message a client may send, over the socket or to the broadcast endpoint.
constexpr std::size_t kMessageLimit = 1024 * 1024;
// What one socket may hold: a subscriber that lets this much pile up unread is closed.
constexpr std::size_t kMaxQueuedBytes = 8 * 1024 * 1024;
constexpr std::size_t kMaxJoinsPerSocket = 100;
constexpr std::size_t kMaxBindingsPerJoin = 100;

// Realtime over WebSocket as the client library speaks it: channels with broadcast, presence and
// database changes, private channels authorised by the policies on realtime.messages, and the
// REST broadcast endpoint.
class RealtimeService {
 public:
  RealtimeService(const Settings& settings, const Keys& keys, db::Pool& pool);
  ~RealtimeService();

  // Takes over an upgraded connection to /realtime/v1/websocket.
  // `slot` keeps the connection counted against the server's cap while the session lasts.
  void accept(boost::asio::ip::tcp::socket socket, http::Request request, std::shared_ptr<void> slot);
  // POST /realtime/v1/api/broadcast
  http::Reply http_broadcast(const http::Request& request);

  // Listens for committed changes until stop().
  void start_change_listener(const std::string& conninfo);
  void stop();

  Hub& hub() { return hub_; }
  // What the caller may do on a topic; nullopt when no database connection came free in time.
  boost::asio::awaitable<std::optional<Permissions>> authorize(const db::Caller& caller, const std::string& topic,
                                                               bool is_private);
  const Keys& keys() const { return keys_; }

 private:
  static Permissions probe_permissions(db::Connection& conn, const db::Caller& caller, const std::string& topic);
  void listen_for_changes(std::string conninfo);
  void dispatch_change(const nlohmann::json& change);
  nlohmann::json table_columns(const std::string& schema, const std::string& table);

  const Settings& settings_;
  const Keys& keys_;
  db::Pool& pool_;
  Hub hub_;
  std::atomic<bool> stopping_{false};
  std::thread listener_;
  std::mutex columns_mutex_;
  std::map<std::string, nlohmann::json> columns_;
};

}  // namespace quorl::cloud::realtime
