/*
 * Turns wire frames into Message values and back for both protocol versions. Incoming frames pass
 * through decode_text or decode_binary, which give nullopt when the shape is wrong; replies and
 * events leave through encode_text, while encode_broadcast chooses between a binary and a JSON
 * frame. No state is kept between calls, so a caller passes the version of its own connection
 * wherever it matters.
 */
#include "realtime/protocol.h"

#include "core/bounded_json.h"

namespace quorl::cloud::realtime {
namespace {

using nlohmann::json;

constexpr unsigned char kUserBroadcastPush = 3;
constexpr unsigned char kUserBroadcast = 4;
constexpr unsigned char kJsonEncoding = 1;

// An integer reference becomes its decimal text, so a client sending 7 gets "7" back; null and
// other types count as no reference.
std::optional<std::string> ref_of(const json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_number_integer()) return std::to_string(value.get<long long>());
  return std::nullopt;
}

json ref_json(const std::optional<std::string>& ref) { return ref ? json(*ref) : json(nullptr); }

}  // namespace

// A missing vsn arrives here as an empty text and so selects v1.
std::optional<Version> parse_version(std::string_view vsn) {
  if (vsn == "2.0.0") return Version::v2;
  if (vsn == "1.0.0" || vsn.empty()) return Version::v1;
  return std::nullopt;
}

std::optional<Message> decode_text(std::string_view frame, Version version) {
  const auto parsed = parse_bounded_json_or_discarded(frame);
  Message message;
  if (version == Version::v2) {
    // Unparsable text fails here as well, since a discarded value is neither an array nor an
    // object.
    if (!parsed.is_array() || parsed.size() != 5 || !parsed[2].is_string() || !parsed[3].is_string()) return std::nullopt;
    message.join_ref = ref_of(parsed[0]);
    message.ref = ref_of(parsed[1]);
    message.topic = parsed[2].get<std::string>();
    message.event = parsed[3].get<std::string>();
    message.payload = parsed[4];
  } else {
    if (!parsed.is_object() || !parsed.contains("topic") || !parsed["topic"].is_string() || !parsed.contains("event") ||
        !parsed["event"].is_string()) {
      return std::nullopt;
    }
    message.join_ref = ref_of(parsed.value("join_ref", json()));
    message.ref = ref_of(parsed.value("ref", json()));
    message.topic = parsed["topic"].get<std::string>();
    message.event = parsed["event"].get<std::string>();
    message.payload = parsed.value("payload", json::object());
  }
  // Handlers call value() on the payload, which throws for anything but an object.
  if (!message.payload.is_object()) message.payload = json::object();
  return message;
}

// kind 3: kind, join_ref length, ref length, topic length, event length, metadata length,
// encoding, then the five texts and the payload.
std::optional<Message> decode_binary(std::string_view frame) {
  constexpr std::size_t header = 7;
  if (frame.size() < header || static_cast<unsigned char>(frame[0]) != kUserBroadcastPush) return std::nullopt;
  std::size_t lengths[5];
  std::size_t total = header;
  for (int i = 0; i < 5; ++i) {
    // Plain char may be signed: without the cast a length of 200 would turn negative.
    lengths[i] = static_cast<unsigned char>(frame[1 + i]);
    total += lengths[i];
  }
  // Past this check each take() stays inside the frame. Lengths 1, 1, 10, 5 and 0 give a total of
  // 24, and the payload starts at offset 24.
  if (total > frame.size()) return std::nullopt;
  const bool json_payload = static_cast<unsigned char>(frame[6]) == kJsonEncoding;
  std::size_t at = header;
  auto take = [&](std::size_t length) {
    auto part = std::string(frame.substr(at, length));
    at += length;
    return part;
  };
  Message message;
  const auto join_ref = take(lengths[0]);
  const auto ref = take(lengths[1]);
  if (!join_ref.empty()) message.join_ref = join_ref;
  if (!ref.empty()) message.ref = ref;
  message.topic = take(lengths[2]);
  // The sender's event name goes into the payload below, the shape a text push has, so
  // Session::handle treats both alike.
  message.event = "broadcast";
  const auto user_event = take(lengths[3]);
  take(lengths[4]);  // metadata: nothing the stand-in uses
  json payload;
  if (json_payload) {
    payload = parse_bounded_json_or_discarded(frame.substr(at));
    if (payload.is_discarded()) return std::nullopt;
  } else {
    // Raw bytes are relayed as they came; JSON cannot carry them, so they are refused here.
    return std::nullopt;
  }
  message.payload = {{"type", "broadcast"}, {"event", user_event}, {"payload", payload}};
  return message;
}

std::string encode_text(const Message& message, Version version) {
  if (version == Version::v2) {
    return dump_lenient(
        json::array({ref_json(message.join_ref), ref_json(message.ref), message.topic, message.event, message.payload}));
  }
  return dump_lenient(json{{"join_ref", ref_json(message.join_ref)},
                           {"ref", ref_json(message.ref)},
                           {"topic", message.topic},
                           {"event", message.event},
                           {"payload", message.payload}});
}

Frame encode_broadcast(const std::string& topic, const std::string& event, const json& payload, Version version) {
  // One byte holds each length, so a name over 255 bytes goes out as JSON even in v2.
  if (version == Version::v1 || topic.size() > 255 || event.size() > 255) {
    Message message{std::nullopt, std::nullopt, topic, "broadcast",
                    {{"type", "broadcast"}, {"event", event}, {"payload", payload}}};
    return {encode_text(message, version == Version::v1 ? Version::v1 : Version::v2), false};
  }
  std::string frame;
  frame += static_cast<char>(kUserBroadcast);
  frame += static_cast<char>(topic.size());
  frame += static_cast<char>(event.size());
  frame += static_cast<char>(0);
  frame += static_cast<char>(kJsonEncoding);
  frame += topic;
  frame += event;
  // The payload's length is not written, as it runs to the end of the frame: with a 13-byte topic
  // and a 4-byte event it starts at offset 22.
  frame += dump_lenient(payload);
  return {frame, true};
}

}  // namespace quorl::cloud::realtime
