#include "relay_events.h"

namespace quorl::relay {
namespace {

constexpr std::array<const char*, kCounterCount> kCounterNames = {
    "requests",      "forwarded",      "rejectedHost", "rejectedOrigin",
    "rejectedToken", "rejectedMethod", "rejectedPath", "rejectedSize",
    "rejectedBusy",  "rejectedBad",    "timeouts",     "cancelled"};

}  // namespace

std::string event_json(const RequestEvent& event) {
  nlohmann::ordered_json headers = nlohmann::ordered_json::array();
  for (const auto& [name, value] : event.headers)
    headers.push_back({name, value});
  nlohmann::ordered_json json;
  json["type"] = "request";
  json["id"] = event.id;
  json["token"] = event.token;
  json["headers"] = std::move(headers);
  json["body"] = event.body;
  return json.dump();
}

std::string cancel_event_json(std::uint64_t id) {
  nlohmann::ordered_json json;
  json["type"] = "cancel";
  json["id"] = id;
  return json.dump();
}

EventSink::~EventSink() {
  if (channel_)
    channel_->close();
}

bool EventSink::send_request(const RequestEvent& event) {
  try {
    return channel_->send(event_json(event));
  } catch (const std::exception&) {
    // The text could not be produced (or the channel threw): the event was not delivered.
    return false;
  }
}

bool EventSink::send_cancel(std::uint64_t id) {
  try {
    return channel_->send(cancel_event_json(id));
  } catch (const std::exception&) {
    return false;
  }
}

nlohmann::ordered_json Counters::to_json() const {
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  for (std::size_t i = 0; i < kCounterCount; ++i) {
    json[kCounterNames[i]] = values_[i].load(std::memory_order_relaxed);
  }
  return json;
}

}  // namespace quorl::relay
