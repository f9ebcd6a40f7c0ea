/*
 * Maps job ids to shared cancel flags under one mutex. Registering and cancelling may come in
 * either order, since whichever is first creates the entry and the other finds it. Once an
 * operation throws midway, the table stays broken: registering yields null, and finishing or
 * cancelling does nothing.
 */
#include "core/dwg/job_table.h"

namespace quorl::shell::dwg {

bool is_valid_job_id(std::string_view id) {
  if (id.empty() || id.size() > 64) return false;
  for (char c : id) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '-';
    if (!ok) return false;
  }
  return true;
}

// The caller must already hold the mutex, which guards broken_ too.
template <typename Operation>
auto JobTable::guarded(Operation&& operation) -> decltype(operation()) {
  try {
    return operation();
  } catch (...) {
    broken_ = true;
    throw;
  }
}

void JobTable::mark_broken() {
  std::lock_guard lock(mutex_);
  broken_ = true;
}

CancelFlag JobTable::register_job(const std::string& id) {
  std::lock_guard lock(mutex_);
  if (broken_) return nullptr;
  return guarded([&] {
    // An entry left by an early cancel is reused with its flag already true, so the job starts out
    // cancelled.
    auto [it, inserted] = flags_.try_emplace(id);
    if (inserted) it->second = std::make_shared<std::atomic<bool>>(false);
    return it->second;
  });
}

void JobTable::finish_job(const std::string& id) {
  std::lock_guard lock(mutex_);
  if (broken_) return;
  // Only the table's reference goes; a conversion holding the flag can still read it.
  flags_.erase(id);
}

void JobTable::cancel(std::string_view id) {
  if (!is_valid_job_id(id)) return;
  std::lock_guard lock(mutex_);
  if (broken_) return;
  guarded([&] {
    const std::string key(id);
    if (auto it = flags_.find(key); it != flags_.end()) {
      it->second->store(true, std::memory_order_seq_cst);
    } else if (flags_.size() < kEarlyCancelLimit) {
      flags_.emplace(key, std::make_shared<std::atomic<bool>>(true));
    }
  });
}

std::size_t JobTable::size() const {
  std::lock_guard lock(mutex_);
  return flags_.size();
}

bool JobTable::is_broken() const {
  std::lock_guard lock(mutex_);
  return broken_;
}

CancelFlag JobTable::flag_of(const std::string& id) const {
  std::lock_guard lock(mutex_);
  auto it = flags_.find(id);
  return it == flags_.end() ? nullptr : it->second;
}

}  // namespace quorl::shell::dwg
