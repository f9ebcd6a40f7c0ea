/*
 * Hands out in-flight permits without waiting for one, and cancels a request that is still pending
 * when its guard is destroyed.
 */
#include "relay_shared.h"

namespace quorl::relay {

bool InflightLimiter::try_acquire() {
  std::uint64_t available = free_.load(std::memory_order_acquire);
  while (available > 0) {
    // A failed exchange reloads `available`, so zero is checked again and the count cannot wrap.
    if (free_.compare_exchange_weak(available, available - 1, std::memory_order_acq_rel))
      return true;
  }
  return false;
}

std::optional<InflightPermit> InflightPermit::try_take(InflightLimiter& limiter) {
  if (!limiter.try_acquire())
    return std::nullopt;
  return InflightPermit(limiter);
}

PendingGuard::~PendingGuard() {
  // Nothing comes back once RunningRelay::respond has taken the entry, so an answered request is
  // not cancelled.
  auto sender = shared_->pending.take(id_);
  if (!sender)
    return;
  sender->close_sender();
  shared_->stats.add(Counter::cancelled);
  shared_->events->send_cancel(id_);
}

}  // namespace quorl::relay
