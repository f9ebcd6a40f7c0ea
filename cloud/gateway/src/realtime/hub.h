#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "db/transaction.h"
#include "realtime/protocol.h"
#include "rest/query.h"

namespace quorl::cloud::realtime {

// The far end of a subscription: a WebSocket connection that frames go out on.
class Peer {
 public:
  virtual ~Peer() = default;
  virtual void deliver(Frame frame) = 0;
  virtual Version version() const = 0;
  // Ends the connection, from any thread; its client reconnects and catches up.
  virtual void close() = 0;
};

struct ChangeBinding {
  long long id = 0;
  std::string event;  // INSERT, UPDATE, DELETE or *
  std::string schema;
  std::string table;
  std::optional<std::string> filter;       // as the client wrote it
  std::optional<rest::Condition> condition;  // the parsed filter
};

struct Permissions {
  bool read_broadcast = true;
  bool write_broadcast = true;
  bool read_presence = true;
  bool write_presence = true;
};

// One joined channel of one connection.
struct Subscription {
  std::weak_ptr<Peer> peer;
  std::string topic;  // "realtime:" + the channel name
  std::string join_ref;
  db::Caller caller;
  Permissions permissions;
  bool broadcast_self = false;
  std::string presence_key;
  std::vector<ChangeBinding> bindings;
  std::optional<nlohmann::json> presence_meta;  // what this subscription tracks, with its phx_ref
};

// Who is in which channel: fans out broadcasts and presence, and lists who listens to a table.
class Hub {
 public:
  void join(const std::shared_ptr<Subscription>& subscription);
  // Removes the subscription and tells the channel that its presence left.
  void leave(const std::shared_ptr<Subscription>& subscription);

  void broadcast(const std::string& topic, const std::string& event, const nlohmann::json& payload,
                 const Subscription* sender);
  void track(const std::shared_ptr<Subscription>& subscription, const nlohmann::json& meta);
  void untrack(const std::shared_ptr<Subscription>& subscription);
  nlohmann::json presence_state(const std::string& topic);

  // A subscription listening for changes of a table, with its caller as of now.
  struct Listener {
    std::shared_ptr<Subscription> subscription;
    db::Caller caller;
  };
  std::vector<Listener> listeners(const std::string& schema, const std::string& table);
  // A refreshed access token changes who the subscription reads as.
  void set_caller(const std::shared_ptr<Subscription>& subscription, db::Caller caller);
  long long next_binding_id() { return ++binding_ids_; }

 private:
  void send_presence_diff(const std::string& topic, const nlohmann::json& joins, const nlohmann::json& leaves);
  std::string next_presence_ref() { return std::to_string(++presence_refs_); }

  std::mutex mutex_;
  std::map<std::string, std::vector<std::shared_ptr<Subscription>>> channels_;
  std::atomic<long long> binding_ids_{0};
  std::atomic<long long> presence_refs_{0};
};

}  // namespace quorl::cloud::realtime
