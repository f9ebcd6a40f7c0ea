#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace quorl::cloud::realtime {

// Counts the WebSockets that have shown no user's token yet. They may hold only a share of the
// gateway's connections, per client address and in total: a new one beyond either share closes
// the oldest anonymous one of that client, or of all, so however many anonymous sockets a client
// opens and keeps, others still connect. Every socket starts anonymous, as the client library
// sends its token with its first join; one that signs in leaves the count.
class AnonymousSockets : public std::enable_shared_from_this<AnonymousSockets> {
 public:
  AnonymousSockets(std::size_t total, std::size_t per_client) : total_(total), per_client_(per_client) {}

  class Entry {
   public:
    ~Entry();
    Entry(const Entry&) = delete;
    Entry& operator=(const Entry&) = delete;
    // A user's token came: the socket no longer counts.
    void signed_in();

   private:
    friend class AnonymousSockets;
    Entry(std::shared_ptr<AnonymousSockets> owner, std::string client, std::function<void()> close)
        : owner_(std::move(owner)), client_(std::move(client)), close_(std::move(close)) {}
    // Kept alive by its entries, which may end after the service that made it.
    const std::shared_ptr<AnonymousSockets> owner_;
    const std::string client_;
    std::function<void()> close_;
    bool counted_ = false;  // guarded by the owner's lock
    std::list<Entry*>::iterator position_;
  };

  // Made by std::make_shared only. Counts a new socket of `client`, closing older anonymous ones (through their `close`, called
  // with no lock held) when it would not fit its client's share or the total.
  std::shared_ptr<Entry> admit(const std::string& client, std::function<void()> close);
  std::size_t size() const;

 private:
  // Takes the entry out of the count; the caller holds the lock.
  void forget(Entry* entry);

  const std::size_t total_;
  const std::size_t per_client_;
  mutable std::mutex mutex_;
  std::list<Entry*> oldest_first_;
  std::map<std::string, std::size_t> per_client_count_;
};

}  // namespace quorl::cloud::realtime
