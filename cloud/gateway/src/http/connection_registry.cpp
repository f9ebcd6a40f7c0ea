#include "http/connection_registry.h"

namespace quorl::cloud::http {
namespace {

std::int64_t now_ticks() {
  // Never 0, which marks a working connection.
  return std::chrono::steady_clock::now().time_since_epoch().count() | 1;
}

}  // namespace

ConnectionRegistry::Entry::~Entry() {
  std::lock_guard lock(registry_.mutex_);
  registry_.entries_.erase(position_);
}

void ConnectionRegistry::Entry::waiting() { waiting_since_.store(now_ticks()); }

void ConnectionRegistry::Entry::working() { waiting_since_.store(0); }

void ConnectionRegistry::Entry::on_close(std::function<void()> close) {
  std::unique_lock lock(registry_.mutex_);
  if (evicted_) {
    lock.unlock();
    close();
    return;
  }
  close_ = std::move(close);
}

std::shared_ptr<ConnectionRegistry::Entry> ConnectionRegistry::enter() {
  if (size() >= cap_ && !evict_longest_waiting()) return nullptr;
  std::shared_ptr<Entry> entry(new Entry(*this));
  entry->waiting();
  std::lock_guard lock(mutex_);
  entry->position_ = entries_.insert(entries_.end(), entry.get());
  return entry;
}

bool ConnectionRegistry::evict_longest_waiting() {
  std::lock_guard lock(mutex_);
  Entry* longest = nullptr;
  std::int64_t since = 0;
  for (Entry* entry : entries_) {
    // Already on its way out, even if its connection has since started another wait.
    if (entry->evicted_) continue;
    const auto at = entry->waiting_since_.load();
    if (at != 0 && (!longest || at < since)) {
      longest = entry;
      since = at;
    }
  }
  if (!longest) return false;
  // Not chosen again while its close is on the way.
  longest->waiting_since_.store(0);
  longest->evicted_ = true;
  if (longest->close_) longest->close_();
  return true;
}

std::size_t ConnectionRegistry::size() const {
  std::lock_guard lock(mutex_);
  return entries_.size();
}

}  // namespace quorl::cloud::http
