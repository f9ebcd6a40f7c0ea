#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <list>
#include <memory>
#include <mutex>

namespace quorl::cloud::http {

// Counts open connections against a cap. A connection is evictable while it only waits for a
// request to arrive; when the cap is reached, the one that has waited longest is closed to make
// room, so idle sockets cannot lock out clients with something to ask.
class ConnectionRegistry {
 public:
  explicit ConnectionRegistry(std::size_t cap) : cap_(cap) {}

  class Entry {
   public:
    ~Entry();
    Entry(const Entry&) = delete;
    Entry& operator=(const Entry&) = delete;
    // Waiting for a request (evictable) or working on one.
    void waiting();
    void working();
    // How to close the connection, from any thread; called at once if it was evicted meanwhile.
    void on_close(std::function<void()> close);

   private:
    friend class ConnectionRegistry;
    explicit Entry(ConnectionRegistry& registry) : registry_(registry) {}
    ConnectionRegistry& registry_;
    std::function<void()> close_;  // guarded by the registry's lock
    bool evicted_ = false;         // guarded by the registry's lock
    std::atomic<std::int64_t> waiting_since_{0};  // steady-clock ticks; 0 while working
    std::list<Entry*>::iterator position_;
  };

  // Counts a newly accepted connection until its entry goes, closing the longest-waiting one when
  // it would not fit; null when none could make room.
  std::shared_ptr<Entry> enter();
  // Closes the connection that has waited longest for a request; false when none waits.
  bool evict_longest_waiting();
  std::size_t size() const;
  std::size_t cap() const { return cap_; }

 private:
  const std::size_t cap_;
  mutable std::mutex mutex_;
  std::list<Entry*> entries_;
};

}  // namespace quorl::cloud::http
