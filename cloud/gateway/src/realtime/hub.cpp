/*
 * Keeps the subscriptions of each topic in a map under one mutex, which also guards their presence
 * and caller. Sending follows one pattern: change or copy state under the lock, release it, then
 * encode and deliver to the copied members. A peer is held weakly, so a connection that has gone
 * is skipped. Presence changes from track(), untrack() and leave() all go out through
 * send_presence_diff().
 */
#include "realtime/hub.h"

#include <algorithm>

namespace quorl::cloud::realtime {
namespace {

using nlohmann::json;

void deliver_message(const std::shared_ptr<Subscription>& to, const std::string& event, const json& payload) {
  if (auto peer = to->peer.lock()) {
    Message message{std::nullopt, std::nullopt, to->topic, event, payload};
    peer->deliver({encode_text(message, peer->version()), false});
  }
}

}  // namespace

void Hub::join(const std::shared_ptr<Subscription>& subscription) {
  std::lock_guard lock(mutex_);
  channels_[subscription->topic].push_back(subscription);
}

void Hub::leave(const std::shared_ptr<Subscription>& subscription) {
  std::optional<json> left;
  {
    std::lock_guard lock(mutex_);
    auto& members = channels_[subscription->topic];
    members.erase(std::remove(members.begin(), members.end(), subscription), members.end());
    if (members.empty()) channels_.erase(subscription->topic);
    // A moved-from optional still counts as holding a value, so the reset is what marks the
    // presence as gone.
    left = std::move(subscription->presence_meta);
    subscription->presence_meta.reset();
  }
  // Sent after the lock is released, because send_presence_diff() takes the same mutex. The
  // subscription is out of the channel by now, so it does not get its own leave, unlike with
  // untrack().
  if (left) {
    send_presence_diff(subscription->topic, json::object(), {{subscription->presence_key, {{"metas", json::array({*left})}}}});
  }
}

void Hub::broadcast(const std::string& topic, const std::string& event, const json& payload, const Subscription* sender) {
  std::vector<std::shared_ptr<Subscription>> members;
  {
    std::lock_guard lock(mutex_);
    const auto it = channels_.find(topic);
    if (it == channels_.end()) return;
    members = it->second;
  }
  // One encoded frame per protocol version, made when the first member needing it comes up: 500
  // members on two versions cost two encodings.
  std::optional<Frame> frames[2];
  for (const auto& member : members) {
    if (!member->permissions.read_broadcast) continue;
    if (member.get() == sender && !sender->broadcast_self) continue;
    if (auto peer = member->peer.lock()) {
      auto& frame = frames[peer->version() == Version::v2 ? 1 : 0];
      if (!frame) frame = encode_broadcast(topic, event, payload, peer->version());
      peer->deliver(*frame);
    }
  }
}

void Hub::track(const std::shared_ptr<Subscription>& subscription, const json& meta) {
  json fresh = meta.is_object() ? meta : json::object();
  std::optional<json> previous;
  {
    std::lock_guard lock(mutex_);
    // Set after copying the client's object, so a phx_ref of its own is overwritten. On a second
    // track, say from ref 7 to ref 8, the diff joins the new meta with phx_ref_prev 7 and leaves
    // the old one with ref 7.
    fresh["phx_ref"] = next_presence_ref();
    if (subscription->presence_meta) {
      previous = subscription->presence_meta;
      fresh["phx_ref_prev"] = (*previous)["phx_ref"];
    }
    subscription->presence_meta = fresh;
  }
  const json joins = {{subscription->presence_key, {{"metas", json::array({fresh})}}}};
  const json leaves = previous ? json{{subscription->presence_key, {{"metas", json::array({*previous})}}}} : json::object();
  send_presence_diff(subscription->topic, joins, leaves);
}

void Hub::untrack(const std::shared_ptr<Subscription>& subscription) {
  std::optional<json> previous;
  {
    std::lock_guard lock(mutex_);
    previous = std::move(subscription->presence_meta);
    subscription->presence_meta.reset();
  }
  if (previous) {
    send_presence_diff(subscription->topic, json::object(),
                       {{subscription->presence_key, {{"metas", json::array({*previous})}}}});
  }
}

json Hub::presence_state(const std::string& topic) {
  std::lock_guard lock(mutex_);
  json state = json::object();
  const auto it = channels_.find(topic);
  if (it == channels_.end()) return state;
  for (const auto& member : it->second) {
    if (!member->presence_meta) continue;
    // Subscriptions sharing a presence key add to one `metas` array, so a user with two open tabs
    // shows as one key with two entries.
    state[member->presence_key]["metas"].push_back(*member->presence_meta);
  }
  return state;
}

void Hub::send_presence_diff(const std::string& topic, const json& joins, const json& leaves) {
  std::vector<std::shared_ptr<Subscription>> members;
  {
    std::lock_guard lock(mutex_);
    const auto it = channels_.find(topic);
    if (it == channels_.end()) return;
    members = it->second;
  }
  const json diff = {{"joins", joins}, {"leaves", leaves}};
  for (const auto& member : members) {
    if (member->permissions.read_presence) deliver_message(member, "presence_diff", diff);
  }
}

void Hub::set_caller(const std::shared_ptr<Subscription>& subscription, db::Caller caller) {
  std::lock_guard lock(mutex_);
  subscription->caller = std::move(caller);
}

std::vector<Hub::Listener> Hub::listeners(const std::string& schema, const std::string& table) {
  std::vector<Listener> found;
  std::lock_guard lock(mutex_);
  for (const auto& [topic, members] : channels_) {
    for (const auto& member : members) {
      const bool listens = std::any_of(member->bindings.begin(), member->bindings.end(), [&](const ChangeBinding& b) {
        // An empty table matches like "*", but an empty schema does not. The binding's event and
        // filter are not looked at here.
        return (b.schema == schema || b.schema == "*") && (b.table == table || b.table == "*" || b.table.empty());
      });
      // The caller is copied under the lock, as set_caller() may replace it while the list is in
      // use.
      if (listens) found.push_back({member, member->caller});
    }
  }
  return found;
}

}  // namespace quorl::cloud::realtime
