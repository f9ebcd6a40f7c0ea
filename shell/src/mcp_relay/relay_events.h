// What the relay tells the front end: one event per forwarded request and per cancellation, sent
// as compact JSON over the page's channel, and the request counters.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "lib/relay_port.h"

namespace quorl::relay {

struct RequestEvent {
  std::uint64_t id = 0;
  std::string token;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
};

std::string event_json(const RequestEvent& event);
std::string cancel_event_json(std::uint64_t id);

// The front end's channel for one started relay. Closing it tells the page that no further event
// will come; that happens when the last holder lets go.
class EventSink {
 public:
  explicit EventSink(std::shared_ptr<shell::PageChannel> channel) : channel_(std::move(channel)) {}
  ~EventSink();
  EventSink(const EventSink&) = delete;
  EventSink& operator=(const EventSink&) = delete;

  // True when the channel took the event.
  bool send_request(const RequestEvent& event);
  bool send_cancel(std::uint64_t id);

 private:
  std::shared_ptr<shell::PageChannel> channel_;
};

// The twelve request counters, in the order of their JSON form.
enum class Counter : std::size_t {
  requests,
  forwarded,
  rejected_host,
  rejected_origin,
  rejected_token,
  rejected_method,
  rejected_path,
  rejected_size,
  rejected_busy,
  rejected_bad,
  timeouts,
  cancelled,
};
inline constexpr std::size_t kCounterCount = 12;

class Counters {
 public:
  void add(Counter counter) {
    values_[static_cast<std::size_t>(counter)].fetch_add(1, std::memory_order_relaxed);
  }
  std::uint64_t get(Counter counter) const {
    return values_[static_cast<std::size_t>(counter)].load(std::memory_order_relaxed);
  }
  // {"requests":..,...,"cancelled":..}, one load per counter (not one snapshot).
  nlohmann::ordered_json to_json() const;

 private:
  std::array<std::atomic<std::uint64_t>, kCounterCount> values_{};
};

}  // namespace quorl::relay
