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
#include "realtime/anonymous_sockets.h"
#include "realtime/fair_queue.h"
#include "realtime/hub.h"
#include "realtime/output_budget.h"

namespace quorl::cloud::realtime {

// The largest message a client may send, over the socket or to the broadcast endpoint.
constexpr std::size_t kMessageLimit = 1024 * 1024;
// What one socket may hold: a subscriber that lets this much pile up unread is closed.
constexpr std::size_t kMaxQueuedBytes = 8 * 1024 * 1024;
constexpr std::size_t kMaxJoinsPerSocket = 100;
constexpr std::size_t kMaxBindingsPerJoin = 100;
// Delivering committed changes: how many threads re-read rows for subscribers, and how many
// re-reads one user's subscriptions may have waiting before they are closed to catch up anew.
constexpr std::size_t kChangeThreads = 4;
constexpr std::size_t kChangeBacklogPerUser = 10000;
// How many topics' privacy is kept at most before the memory of them starts over.
constexpr std::size_t kRememberedTopics = 10000;

struct Authorization {
  bool is_private = false;
  Permissions permissions;
};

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
  // A topic the app's rule makes private is checked against its policies whatever the client
  // asked; `asked_private` only makes a public topic checked too.
  boost::asio::awaitable<std::optional<Authorization>> authorize(const db::Caller& caller, const std::string& topic,
                                                                 bool asked_private);
  const Keys& keys() const { return keys_; }
  AnonymousSockets& anonymous_sockets() { return *anonymous_; }
  OutputBudget& output_budget() { return *output_budget_; }

 private:
  static Permissions probe_permissions(db::Connection& conn, const db::Caller& caller, const std::string& topic);
  // Whether the app's rule makes the topic private; remembered, as the rule depends on the name only.
  bool topic_is_private(db::Connection& conn, const std::string& topic);
  std::optional<bool> known_privacy(const std::string& topic);
  void listen_for_changes(std::string conninfo);
  void dispatch_change(const nlohmann::json& change);
  // Re-reads a changed row as one caller and sends it to that caller's subscriptions.
  struct Change;
  void deliver_change(const Change& change, const std::vector<Hub::Listener>& group);
  nlohmann::json table_columns(const std::string& schema, const std::string& table);

  const Settings& settings_;
  const Keys& keys_;
  db::Pool& pool_;
  Hub hub_;
  std::shared_ptr<AnonymousSockets> anonymous_;
  std::shared_ptr<OutputBudget> output_budget_;
  std::atomic<bool> stopping_{false};
  std::thread listener_;
  std::mutex privacy_mutex_;
  std::map<std::string, bool> privacy_;
  std::mutex columns_mutex_;
  std::map<std::string, nlohmann::json> columns_;
  // Declared last, so that its threads stop before what their tasks use goes.
  FairQueue changes_{kChangeThreads, kChangeBacklogPerUser};
};

}  // namespace quorl::cloud::realtime
