#pragma once

#include <cstddef>
#include <functional>
#include <list>
#include <memory>
#include <mutex>

namespace quorl::cloud::realtime {

// The memory all WebSockets together may hold in messages their clients have not read yet. Each
// socket is closed on its own at its per-socket bound; this bounds their sum too: when a charge
// takes the total over the budget, the sockets furthest behind are closed, largest backlog first,
// until it fits again.
class OutputBudget : public std::enable_shared_from_this<OutputBudget> {
 public:
  explicit OutputBudget(std::size_t bytes) : budget_(bytes) {}

  class Account {
   public:
    ~Account();
    Account(const Account&) = delete;
    Account& operator=(const Account&) = delete;
    // Bytes queued for the socket, and bytes written out (or dropped) from its queue.
    // False once the budget closed this socket: nothing more should be queued for it.
    bool charge(std::size_t bytes);
    void release(std::size_t bytes);

   private:
    friend class OutputBudget;
    Account(std::shared_ptr<OutputBudget> owner, std::function<void()> close)
        : owner_(std::move(owner)), close_(std::move(close)) {}
    // Kept alive by its accounts, which may end after the service that made it.
    const std::shared_ptr<OutputBudget> owner_;
    std::function<void()> close_;
    std::size_t queued_ = 0;  // guarded by the owner's lock
    bool closed_ = false;     // closed by the budget: what it still holds no longer counts
    std::list<Account*>::iterator position_;
  };

  // Made by std::make_shared only. `close` closes the socket from any thread; it is called with no lock held.
  std::shared_ptr<Account> open(std::function<void()> close);
  std::size_t total() const;

 private:
  const std::size_t budget_;
  mutable std::mutex mutex_;
  std::size_t total_ = 0;
  std::list<Account*> accounts_;
};

}  // namespace quorl::cloud::realtime
