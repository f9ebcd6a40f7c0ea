/*
 * Runs one WebSocket connection, from handshake to cleanup. A coroutine reads frames one after
 * another and passes each decoded message to handle, while outgoing frames go through a queue that
 * writes one at a time. The members have no lock: deliver and close, which other threads may call,
 * post their work to the socket's executor, and that executor has to run its handlers one by one.
 * When reading ends for whatever reason, the session's subscriptions are taken out of the hub.
 */
#include "realtime/session.h"

#include <chrono>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/core/flat_buffer.hpp>

#include "auth/caller.h"
#include "realtime/realtime_service.h"
#include "rest/query_parser.h"

namespace quorl::cloud::realtime {
namespace asio = boost::asio;
namespace beast = boost::beast;
using nlohmann::json;

namespace {

std::int64_t now_seconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// "column=op.value", the filter syntax of change subscriptions.
std::optional<rest::Condition> parse_change_filter(const std::string& filter) {
  // Splits at the first equals sign, so the value may contain more of them: "note=eq.a=b" gives
  // the column note and the condition "eq.a=b".
  const auto eq = filter.find('=');
  if (eq == std::string::npos) return std::nullopt;
  auto column = rest::parse_column_ref(filter.substr(0, eq));
  if (!std::holds_alternative<rest::ColumnRef>(column)) return std::nullopt;
  auto condition = rest::parse_condition_value(std::get<rest::ColumnRef>(column), filter.substr(eq + 1));
  if (!std::holds_alternative<rest::Condition>(condition)) return std::nullopt;
  return std::get<rest::Condition>(condition);
}

}  // namespace

Session::Session(RealtimeService& service, asio::ip::tcp::socket socket, Version version, std::string apikey,
                 std::shared_ptr<void> slot)
    : service_(service), ws_(std::move(socket)), version_(version), apikey_(std::move(apikey)), slot_(std::move(slot)) {}

// Separate from the constructor because weak_from_this and shared_from_this work only once a
// shared_ptr owns the session.
void Session::start(http::Request request) {
  boost::system::error_code ignored;
  const auto address = beast::get_lowest_layer(ws_).socket().remote_endpoint(ignored).address().to_string(ignored);
  // Holds the session weakly, so that a callback kept elsewhere does not prolong its life.
  auto close_this = [weak = weak_from_this()] {
    if (auto self = weak.lock()) self->close();
  };
  // Each connection starts out counted as anonymous; caller_for gives the place back once a caller
  // with another role is resolved.
  anonymous_ = service_.anonymous_sockets().admit(address, close_this);
  output_ = service_.output_budget().open(close_this);
  // Spawned last, since the coroutine relies on anonymous_ and output_ being set.
  asio::co_spawn(ws_.get_executor(), run(shared_from_this(), std::move(request)), asio::detached);
}

// `self` keeps the session alive for as long as the coroutine runs.
asio::awaitable<void> Session::run([[maybe_unused]] std::shared_ptr<Session> self, http::Request request) {
  try {
    // Clients heartbeat every 25 s; a connection silent for a minute is gone, and its presence
    // leaves with it.
    beast::websocket::stream_base::timeout timeouts{};
    timeouts.handshake_timeout = std::chrono::seconds(30);
    timeouts.idle_timeout = std::chrono::seconds(60);
    // The server sends no pings of its own, so it is up to the client's traffic to hold off the
    // idle timeout.
    timeouts.keep_alive_pings = false;
    ws_.set_option(timeouts);
    // A larger message makes the read fail, which ends the session through the catch below.
    ws_.read_message_max(kMessageLimit);
    co_await ws_.async_accept(request, asio::use_awaitable);
    for (;;) {
      beast::flat_buffer buffer;
      co_await ws_.async_read(buffer, asio::use_awaitable);
      const std::string data = beast::buffers_to_string(buffer.data());
      const auto message = ws_.got_binary() ? decode_binary(data) : decode_text(data, version_);
      // A malformed frame is ignored and the connection stays open. The next read starts only when
      // handle is done, so messages are handled in order and a join waiting for the database holds
      // up those behind it.
      if (message) co_await handle(*message);
    }
  } catch (const std::exception&) {
    // Closed by the peer, timed out, or not a WebSocket: the channels end either way.
  }
  // Set before leaving, so that frames already posted by other threads are dropped in enqueue.
  closed_ = true;
  leave_all();
}

// Posting moves the frame to the thread that owns the queue; the captured shared_ptr keeps the
// session alive until the handler has run.
void Session::deliver(Frame frame) {
  asio::post(ws_.get_executor(), [self = shared_from_this(), frame = std::move(frame)]() mutable {
    self->enqueue(std::move(frame));
  });
}

void Session::close() {
  asio::post(ws_.get_executor(), [self = shared_from_this()] { self->drop_behind(); });
}

// Must run on the socket's executor. The limits are tested before the frame is added, and a frame
// that exceeds either one closes the connection instead of being skipped, so a client does not
// miss a message unnoticed.
void Session::enqueue(Frame frame) {
  if (closed_) return;
  // A subscriber that does not read would make the queue grow without end; one large frame
  // alone is still let through.
  if (!queue_.empty() && queued_bytes_ + frame.data.size() > kMaxQueuedBytes) {
    drop_behind();
    return;
  }
  // Nor may all of them together: past the budget, the ones furthest behind are closed.
  if (!output_->charge(frame.data.size())) {
    drop_behind();
    return;
  }
  // The count includes the frame being written, as its bytes are taken off only when that write
  // completes.
  queued_bytes_ += frame.data.size();
  queue_.push_back(std::move(frame));
  // A WebSocket stream allows one write at a time. If one is under way, its completion handler
  // picks this frame up.
  if (!writing_) write_next();
}

// Closes the socket without a WebSocket closing handshake, which a peer that does not read would
// hold up. The pending read in run then fails and leads to leave_all. The queue is not cleared
// here, because a write under way still uses its front frame.
void Session::drop_behind() {
  closed_ = true;
  output_->release(queued_bytes_);
  boost::system::error_code ignored;
  beast::get_lowest_layer(ws_).socket().close(ignored);
}

// Needs a non-empty queue. The frame stays at the front until the write completes, since
// async_write reads from its memory.
void Session::write_next() {
  writing_ = true;
  ws_.binary(queue_.front().binary);
  ws_.async_write(asio::buffer(queue_.front().data), [self = shared_from_this()](beast::error_code error, std::size_t) {
    self->queued_bytes_ -= self->queue_.front().data.size();
    self->output_->release(self->queue_.front().data.size());
    self->queue_.pop_front();
    if (error) {
      self->closed_ = true;
      self->output_->release(self->queued_bytes_);
      self->queue_.clear();
      self->queued_bytes_ = 0;
      self->writing_ = false;
      return;
    }
    if (self->queue_.empty()) self->writing_ = false;
    else self->write_next();
  });
}

// Echoes both references, by which the client matches the answer to its request. Callers already
// run on the executor, so it enqueues directly.
void Session::reply(const Message& to, const std::string& status, json response) {
  Message message{to.join_ref, to.ref, to.topic, "phx_reply", {{"status", status}, {"response", std::move(response)}}};
  enqueue({encode_text(message, version_), false});
}

// A token in the payload is remembered, so a later join without one still acts as that user. The
// caller is resolved anew on each call, against the current time.
std::optional<db::Caller> Session::caller_for(const json& payload) {
  if (payload.contains("access_token") && payload["access_token"].is_string()) {
    access_token_ = payload["access_token"].get<std::string>();
  }
  const auto resolved = resolve_caller(apikey_, access_token_ ? "Bearer " + *access_token_ : "", service_.keys(), now_seconds());
  if (resolved.problem != CallerProblem::none) return std::nullopt;
  if (resolved.caller.role != "anon") anonymous_.reset();
  return resolved.caller;
}

// Heartbeats and joins come first because they need no subscription; other events are answered
// with an error unless the topic has been joined on this connection.
asio::awaitable<void> Session::handle(const Message& message) {
  if (message.topic == "phoenix" && message.event == "heartbeat") {
    reply(message, "ok", json::object());
    co_return;
  }
  if (message.event == "phx_join") {
    co_await join(message);
    co_return;
  }
  const auto found = subscriptions_.find(message.topic);
  if (found == subscriptions_.end()) {
    reply(message, "error", {{"reason", "unmatched topic"}});
    co_return;
  }
  // A copy of the pointer, not a reference: erasing the entry below invalidates the iterator and
  // drops the map's share.
  const auto subscription = found->second;
  const auto& payload = message.payload;
  if (message.event == "phx_leave") {
    subscriptions_.erase(found);
    service_.hub().leave(subscription);
    reply(message, "ok", json::object());
    // Follows the reply to the leave and carries the join reference in both places, as it concerns
    // the channel and not that one request.
    enqueue({encode_text({subscription->join_ref, subscription->join_ref, message.topic, "phx_close", json::object()}, version_), false});
  } else if (message.event == "broadcast") {
    if (!subscription->permissions.write_broadcast || !payload.contains("event") || !payload["event"].is_string()) {
      reply(message, "error", {{"reason", "broadcast refused"}});
      co_return;
    }
    service_.hub().broadcast(message.topic, payload["event"].get<std::string>(), payload.value("payload", json::object()),
                             subscription.get());
    reply(message, "ok", json::object());
  } else if (message.event == "presence") {
    if (!subscription->permissions.write_presence) {
      reply(message, "error", {{"reason", "presence refused"}});
      co_return;
    }
    const auto event = payload.value("event", std::string());
    // Presence events other than track and untrack change nothing but are still answered with ok.
    if (event == "track") service_.hub().track(subscription, payload.value("payload", json::object()));
    else if (event == "untrack") service_.hub().untrack(subscription);
    reply(message, "ok", json::object());
  } else if (message.event == "access_token") {
    auto caller = caller_for(payload);
    if (!caller) {
      reply(message, "error", {{"reason", "invalid access token"}});
      co_return;
    }
    // The token belongs to the connection, so the new caller is set on all its channels and not
    // just on the one the event named.
    for (const auto& [topic, each] : subscriptions_) service_.hub().set_caller(each, *caller);
    reply(message, "ok", json::object());
  } else {
    reply(message, "error", {{"reason", "unknown event"}});
  }
}

// Refuses what it can without a database first, then authorises the topic, then reads the
// bindings. The subscription enters the map and the hub only at the end, so a join refused on the
// way leaves nothing half built behind.
asio::awaitable<void> Session::join(const Message& message) {
  const json& payload = message.payload;
  const json config = payload.value("config", json::object());
  // The prefix is 9 characters long, and a topic of just that has no channel name. "realtime:room"
  // gives the channel "room".
  if (message.topic.rfind("realtime:", 0) != 0 || message.topic.size() == 9) {
    reply(message, "error", {{"reason", "topic must start with realtime:"}});
    co_return;
  }
  auto caller = caller_for(payload);
  if (!caller) {
    reply(message, "error", {{"reason", "Invalid JWT or API key"}});
    co_return;
  }
  const json changes = config.value("postgres_changes", json::array());
  if (changes.is_array() && changes.size() > kMaxBindingsPerJoin) {
    reply(message, "error", {{"reason", "too many postgres_changes bindings in one join"}});
    co_return;
  }
  const auto previous = subscriptions_.find(message.topic);
  // A repeated join is exempt from the limit, since it replaces an entry and does not add one.
  if (previous == subscriptions_.end() && subscriptions_.size() >= kMaxJoinsPerSocket) {
    reply(message, "error", {{"reason", "too many channels on one connection"}});
    co_return;
  }
  // Joining again replaces the earlier subscription of this topic.
  if (previous != subscriptions_.end()) {
    // This happens before authorisation, so a repeated join that is then refused leaves the client
    // without the topic.
    service_.hub().leave(previous->second);
    subscriptions_.erase(previous);
  }
  auto subscription = std::make_shared<Subscription>();
  // Weak, because the session holds the subscription: a strong pointer back would keep both alive
  // for good.
  subscription->peer = weak_from_this();
  subscription->topic = message.topic;
  // Falls back to the join message's own reference when the client sends no join_ref.
  subscription->join_ref = message.join_ref.value_or(message.ref.value_or(""));
  subscription->caller = *caller;
  const auto asked = config.find("private");
  const bool asked_private = asked != config.end() && asked->is_boolean() && asked->get<bool>();
  const json broadcast = config.value("broadcast", json::object());
  subscription->broadcast_self = broadcast.is_object() && broadcast.value("self", false);
  const json presence = config.value("presence", json::object());
  const std::string key = presence.is_object() ? presence.value("key", std::string()) : std::string();
  // Without a key of its own the subscription gets a numbered one such as "anon_12", drawn from
  // the counter that also numbers bindings.
  subscription->presence_key = key.empty() ? "anon_" + std::to_string(service_.hub().next_binding_id()) : key;
  const std::string channel = message.topic.substr(9);
  const auto authorization = co_await service_.authorize(*caller, channel, asked_private);
  // The connection may have closed while the coroutine was suspended; joining the hub now would
  // come after leave_all and leave the subscription there.
  if (!authorization || closed_) {
    if (!authorization) reply(message, "error", {{"reason", "the service is busy; try again in a moment"}});
    co_return;
  }
  subscription->permissions = authorization->permissions;
  // One of the two read permissions is enough to join a private topic.
  if (authorization->is_private && !subscription->permissions.read_broadcast && !subscription->permissions.read_presence) {
    reply(message, "error",
          {{"reason", "Unauthorized: You do not have permissions to read from this Channel topic: " + message.topic.substr(9)}});
    co_return;
  }

  json echoed = json::array();
  for (const auto& wanted : changes.is_array() ? changes : json::array()) {
    if (!wanted.is_object()) continue;
    ChangeBinding binding;
    // The server picks the id and echoes it in the reply, so that the client can tie the ids of a
    // later change message to its own bindings.
    binding.id = service_.hub().next_binding_id();
    binding.event = wanted.value("event", std::string("*"));
    binding.schema = wanted.value("schema", std::string("public"));
    binding.table = wanted.value("table", std::string("*"));
    json entry = {{"id", binding.id}, {"event", binding.event}, {"schema", binding.schema}};
    if (wanted.contains("table")) entry["table"] = binding.table;
    if (wanted.contains("filter") && wanted["filter"].is_string()) {
      binding.filter = wanted["filter"].get<std::string>();
      binding.condition = parse_change_filter(*binding.filter);
      // One bad filter refuses the whole join, including bindings already read.
      if (!binding.condition) {
        reply(message, "error", {{"reason", "invalid filter: " + *binding.filter}});
        co_return;
      }
      entry["filter"] = *binding.filter;
    }
    subscription->bindings.push_back(std::move(binding));
    echoed.push_back(std::move(entry));
  }

  // The map entry is what leave_all walks, so a subscription in the hub must be here too.
  subscriptions_[message.topic] = subscription;
  service_.hub().join(subscription);
  reply(message, "ok", {{"postgres_changes", echoed}});
  const bool presence_enabled = presence.is_object() && presence.value("enabled", false);
  if (presence_enabled && subscription->permissions.read_presence) {
    // Queued after the ok reply, so the client learns that it has joined before it gets the
    // presence state.
    Message state{std::nullopt, std::nullopt, message.topic, "presence_state", service_.hub().presence_state(message.topic)};
    enqueue({encode_text(state, version_), false});
  }
}

// The hub has to be told about each subscription, as clearing the map only drops the session's own
// share of it.
void Session::leave_all() {
  for (const auto& [topic, subscription] : subscriptions_) service_.hub().leave(subscription);
  subscriptions_.clear();
}

}  // namespace quorl::cloud::realtime
