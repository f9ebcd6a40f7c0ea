/*
 * Each account's unread bytes also count towards a shared total, all under the owner's mutex. A
 * charge that breaks the budget closes the largest accounts and takes their bytes off at once;
 * release() and the destructor return the rest.
 */
#include "realtime/output_budget.h"

#include <vector>

namespace quorl::cloud::realtime {

OutputBudget::Account::~Account() {
  std::lock_guard lock(owner_->mutex_);
  owner_->total_ -= queued_;
  owner_->accounts_.erase(position_);
}

bool OutputBudget::Account::charge(std::size_t bytes) {
  std::vector<std::function<void()>> closes;
  {
    std::lock_guard lock(owner_->mutex_);
    if (closed_) return false;
    queued_ += bytes;
    owner_->total_ += bytes;
    // With a budget of 100 and backlogs of 60 and 50, the 60 is closed and 50 remains. The account
    // being charged may itself be the one chosen.
    while (owner_->total_ > owner_->budget_) {
      Account* furthest = nullptr;
      for (Account* account : owner_->accounts_) {
        if (!account->closed_ && account->queued_ > 0 && (!furthest || account->queued_ > furthest->queued_)) {
          furthest = account;
        }
      }
      if (!furthest) break;
      furthest->closed_ = true;
      owner_->total_ -= furthest->queued_;
      furthest->queued_ = 0;
      closes.push_back(std::move(furthest->close_));
    }
  }
  for (auto& close : closes) {
    if (close) close();
  }
  // Read again under the lock, since this charge or another thread's may have closed the account.
  std::lock_guard lock(owner_->mutex_);
  return !closed_;
}

void OutputBudget::Account::release(std::size_t bytes) {
  std::lock_guard lock(owner_->mutex_);
  if (closed_) return;
  const std::size_t released = std::min(bytes, queued_);
  queued_ -= released;
  owner_->total_ -= released;
}

std::shared_ptr<OutputBudget::Account> OutputBudget::open(std::function<void()> close) {
  std::shared_ptr<Account> account(new Account(shared_from_this(), std::move(close)));
  std::lock_guard lock(mutex_);
  account->position_ = accounts_.insert(accounts_.end(), account.get());
  return account;
}

std::size_t OutputBudget::total() const {
  std::lock_guard lock(mutex_);
  return total_;
}

}  // namespace quorl::cloud::realtime
