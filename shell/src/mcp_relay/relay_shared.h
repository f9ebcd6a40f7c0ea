// The state one started relay shares between its accept loop, its connections and the relay
// commands. Limits and port are fixed at creation; the rest changes only through its own locks
// and atomics.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

#include "pending_requests.h"
#include "relay_events.h"
#include "token_digests.h"

namespace quorl::relay {

struct RelayLimits {
  std::uint64_t max_body_bytes = 0;
  std::uint64_t max_response_bytes = 0;
  std::chrono::milliseconds request_timeout{0};
  std::uint64_t max_inflight = 0;
};

// A counting semaphore that is only ever tried, never waited on.
class InflightLimiter {
 public:
  explicit InflightLimiter(std::uint64_t permits) : free_(permits) {}
  bool try_acquire();
  void release() { free_.fetch_add(1, std::memory_order_acq_rel); }

 private:
  std::atomic<std::uint64_t> free_;
};

struct RelayShared {
  RelayShared(RelayLimits relay_limits, std::uint16_t bound_port, std::shared_ptr<EventSink> sink)
      : limits(relay_limits),
        port(bound_port),
        events(std::move(sink)),
        inflight(relay_limits.max_inflight) {}

  const RelayLimits limits;
  const std::uint16_t port;
  const std::shared_ptr<EventSink> events;
  InflightLimiter inflight;
  TokenDigestSet token_digests;
  PendingTable pending;
  std::atomic<std::uint64_t> next_id{1};
  Counters stats;
};

// Holds one in-flight permit until destroyed.
class InflightPermit {
 public:
  static std::optional<InflightPermit> try_take(InflightLimiter& limiter);
  InflightPermit(InflightPermit&& other) noexcept
      : limiter_(std::exchange(other.limiter_, nullptr)) {}
  InflightPermit& operator=(InflightPermit&&) = delete;
  ~InflightPermit() {
    if (limiter_)
      limiter_->release();
  }

 private:
  explicit InflightPermit(InflightLimiter& limiter) : limiter_(&limiter) {}
  InflightLimiter* limiter_;
};

// Lives while a forwarded request waits. When it goes (time-out, refused event, the agent gone,
// the connection aborted) and the request is still pending, the front end is told to stop
// working on it.
class PendingGuard {
 public:
  PendingGuard(std::shared_ptr<RelayShared> shared, std::uint64_t id)
      : shared_(std::move(shared)), id_(id) {}
  PendingGuard(const PendingGuard&) = delete;
  PendingGuard& operator=(const PendingGuard&) = delete;
  ~PendingGuard();

 private:
  std::shared_ptr<RelayShared> shared_;
  std::uint64_t id_;
};

}  // namespace quorl::relay
