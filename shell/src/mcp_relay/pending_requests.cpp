/*
 * Passes one reply from the delivering side to the waiting request, and keeps the waiting channels
 * by id. A channel settles once, under its own lock: the first send or close sets the closed flag
 * and later ones change nothing. Wakes run after the lock is released, so the callback may use the
 * channel again.
 */
#include "pending_requests.h"

namespace quorl::relay {

bool ReplyChannel::send(Reply reply) {
  bool wake = false;
  {
    std::lock_guard guard(lock_);
    if (receiver_gone_ || sender_closed_)
      return false;
    reply_ = std::move(reply);
    sender_closed_ = true;
    // A receiver that arms later finds the closed flag set and gets false, so no wake is lost.
    wake = wake_armed_;
  }
  if (wake)
    wake_();
  return true;
}

void ReplyChannel::close_sender() {
  bool wake = false;
  {
    std::lock_guard guard(lock_);
    if (sender_closed_)
      return;
    sender_closed_ = true;
    wake = wake_armed_;
  }
  if (wake)
    wake_();
}

bool ReplyChannel::arm_wake() {
  std::lock_guard guard(lock_);
  if (sender_closed_)
    return false;
  wake_armed_ = true;
  return true;
}

bool ReplyChannel::settled() const {
  std::lock_guard guard(lock_);
  return sender_closed_;
}

ReplyChannel::Ending ReplyChannel::stop_listening(Reply& out) {
  std::lock_guard guard(lock_);
  receiver_gone_ = true;
  // Checked before the closed flag, because send() sets that flag too.
  if (reply_) {
    out = std::move(*reply_);
    reply_.reset();
    return Ending::reply;
  }
  return sender_closed_ ? Ending::closed : Ending::timed_out;
}

bool PendingTable::insert(std::uint64_t id, std::shared_ptr<ReplyChannel> sender) noexcept {
  try {
    std::lock_guard guard(lock_);
    // A duplicate id gives false and leaves the earlier entry.
    return entries_.emplace(id, std::move(sender)).second;
  } catch (...) {
    // Out of memory: the table is unchanged, and the request is refused.
    return false;
  }
}

std::shared_ptr<ReplyChannel> PendingTable::take(std::uint64_t id) {
  std::lock_guard guard(lock_);
  auto found = entries_.find(id);
  if (found == entries_.end())
    return nullptr;
  auto sender = std::move(found->second);
  entries_.erase(found);
  return sender;
}

std::vector<std::uint64_t> PendingTable::drain() {
  std::unordered_map<std::uint64_t, std::shared_ptr<ReplyChannel>> taken;
  {
    std::lock_guard guard(lock_);
    // Swapped out so that the senders are closed, and their wakes run, without the table lock.
    taken.swap(entries_);
  }
  std::vector<std::uint64_t> ids;
  ids.reserve(taken.size());
  for (auto& [id, sender] : taken) {
    sender->close_sender();
    ids.push_back(id);
  }
  return ids;
}

}  // namespace quorl::relay
