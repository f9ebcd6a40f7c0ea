#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include <nlohmann/json.hpp>

namespace quorl::cloud::realtime {

// One channel message as the realtime client library frames it. Protocol 2.0.0 sends JSON arrays
// [join_ref, ref, topic, event, payload] and user broadcasts as binary frames; 1.0.0 sends JSON
// objects. References are strings or null.
struct Message {
  std::optional<std::string> join_ref;
  std::optional<std::string> ref;
  std::string topic;
  std::string event;
  nlohmann::json payload = nlohmann::json::object();
};

enum class Version { v1, v2 };

std::optional<Version> parse_version(std::string_view vsn);

// A text frame, or a binary user-broadcast push (kind 3) in 2.0.0. Nullopt when malformed.
std::optional<Message> decode_text(std::string_view frame, Version version);
std::optional<Message> decode_binary(std::string_view frame);

std::string encode_text(const Message& message, Version version);

// A broadcast delivered to subscribers: in 2.0.0 the binary user-broadcast frame (kind 4), in
// 1.0.0 a JSON message with event "broadcast".
struct Frame {
  std::string data;
  bool binary = false;
};
Frame encode_broadcast(const std::string& topic, const std::string& event, const nlohmann::json& payload, Version version);

}  // namespace quorl::cloud::realtime
