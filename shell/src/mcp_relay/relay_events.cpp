#include "relay_events.h"

namespace quorl::relay {
namespace {

constexpr std::array<const char*, kCounterCount> kCounterNames = {
    "requests",      "forwarded",      "rejectedHost", "rejectedOrigin",
    "rejectedToken", "rejectedMethod", "rejectedPath", "rejectedSize",
    "rejectedBusy",  "rejectedBad",    "timeouts",     "cancelled"};

// A JSON string as the JSON library writes it: quotes, backslashes and control characters
// escaped, every other byte (UTF-8 included) as it is. The texts are valid UTF-8 by then: bodies
// are checked, tokens and header values are visible ASCII.
void append_json_string(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  out.push_back('"');
  static constexpr auto kEscaped = [] {
    std::array<bool, 256> escaped{};
    for (std::size_t byte = 0; byte < 0x20; ++byte)
      escaped[byte] = true;
    escaped['"'] = escaped['\\'] = true;
    return escaped;
  }();
  // Runs of bytes that need no escape are appended whole.
  std::size_t run_start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (!kEscaped[byte])
      continue;
    out.append(text.data() + run_start, i - run_start);
    run_start = i + 1;
    switch (byte) {
      case '"': out.append("\\\""); break;
      case '\\': out.append("\\\\"); break;
      case '\b': out.append("\\b"); break;
      case '\f': out.append("\\f"); break;
      case '\n': out.append("\\n"); break;
      case '\r': out.append("\\r"); break;
      case '\t': out.append("\\t"); break;
      default:
        out.append("\\u00");
        out.push_back(kHex[byte >> 4]);
        out.push_back(kHex[byte & 15]);
    }
  }
  out.append(text.data() + run_start, text.size() - run_start);
  out.push_back('"');
}

}  // namespace

// Written straight into one string: the event is sent once per request, so no intermediate
// JSON objects are built for it.
std::string event_json(const RequestEvent& event) {
  std::size_t size = 64 + event.token.size() + event.body.size() + event.body.size() / 8;
  for (const auto& [name, value] : event.headers)
    size += name.size() + value.size() + 8;
  std::string out;
  out.reserve(size);
  out.append(R"({"type":"request","id":)").append(std::to_string(event.id)).append(R"(,"token":)");
  append_json_string(out, event.token);
  out.append(R"(,"headers":[)");
  bool first = true;
  for (const auto& [name, value] : event.headers) {
    if (!first)
      out.push_back(',');
    first = false;
    out.push_back('[');
    append_json_string(out, name);
    out.push_back(',');
    append_json_string(out, value);
    out.push_back(']');
  }
  out.append(R"(],"body":)");
  append_json_string(out, event.body);
  out.push_back('}');
  return out;
}

std::string cancel_event_json(std::uint64_t id) {
  return R"({"type":"cancel","id":)" + std::to_string(id) + "}";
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
