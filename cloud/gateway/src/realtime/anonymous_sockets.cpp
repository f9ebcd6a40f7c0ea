/*
 * Keeps anonymous sockets in one list, oldest first, with a count per client, both under one
 * mutex. Admitting a socket evicts older ones to make room; signing in, eviction and destruction
 * all leave through forget(), which acts once per entry.
 */
#include "realtime/anonymous_sockets.h"

#include <vector>

namespace quorl::cloud::realtime {

AnonymousSockets::Entry::~Entry() {
  std::lock_guard lock(owner_->mutex_);
  owner_->forget(this);
}

void AnonymousSockets::Entry::signed_in() {
  std::lock_guard lock(owner_->mutex_);
  owner_->forget(this);
}

void AnonymousSockets::forget(Entry* entry) {
  if (!entry->counted_) return;
  entry->counted_ = false;
  oldest_first_.erase(entry->position_);
  auto count = per_client_count_.find(entry->client_);
  if (--count->second == 0) per_client_count_.erase(count);
}

std::shared_ptr<AnonymousSockets::Entry> AnonymousSockets::admit(const std::string& client, std::function<void()> close) {
  std::shared_ptr<Entry> entry(new Entry(shared_from_this(), client, std::move(close)));
  // Callbacks are collected under the lock and run after it: one that ends an Entry would reach
  // its destructor, which takes the same mutex.
  std::vector<std::function<void()>> closes;
  {
    std::lock_guard lock(mutex_);
    const auto of_client = per_client_count_.find(client);
    if (of_client != per_client_count_.end() && of_client->second >= per_client_) {
      for (Entry* older : oldest_first_) {
        if (older->client_ != client) continue;
        closes.push_back(std::move(older->close_));
        forget(older);
        break;
      }
    }
    // Stops one below the total to leave room for the newcomer: with a total of 100 and 100
    // counted, one is closed.
    while (!oldest_first_.empty() && oldest_first_.size() >= total_) {
      Entry* older = oldest_first_.front();
      closes.push_back(std::move(older->close_));
      forget(older);
    }
    entry->position_ = oldest_first_.insert(oldest_first_.end(), entry.get());
    entry->counted_ = true;
    ++per_client_count_[client];
  }
  for (auto& each : closes) {
    if (each) each();
  }
  return entry;
}

std::size_t AnonymousSockets::size() const {
  std::lock_guard lock(mutex_);
  return oldest_first_.size();
}

}  // namespace quorl::cloud::realtime
