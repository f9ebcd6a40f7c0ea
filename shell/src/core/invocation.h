// One call of the page and its single answer, independent of how a toolkit carried them.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "lib/relay_port.h"

namespace quorl::shell {

using Bytes = std::vector<std::uint8_t>;

// The answer the page receives: a JSON value, raw bytes (an ArrayBuffer in the page), or a
// rejection, which the page sees as one plain string.
struct Answer {
  enum class Kind { json, bytes, rejection };
  Kind kind = Kind::json;
  nlohmann::ordered_json json;
  Bytes bytes;
  std::string rejection;

  static Answer value(nlohmann::ordered_json v) { return {Kind::json, std::move(v), {}, {}}; }
  static Answer raw(Bytes b) { return {Kind::bytes, nullptr, std::move(b), {}}; }
  static Answer reject(std::string text) { return {Kind::rejection, nullptr, {}, std::move(text)}; }
};

// Called exactly once per call, from any thread; the toolkit layer marshals it to the page.
using Completion = std::function<void(Answer)>;

// Turns the channel reference the page put into its arguments into a live channel.
using ChannelOpener = std::function<std::shared_ptr<PageChannel>(std::uint64_t channel_id)>;

struct Invocation {
  std::string command;
  // The window whose web view sent the call, and whether the page it showed was served from
  // the embedded assets. Both come from the toolkit layer, never from the page's own words.
  std::string window_label;
  bool from_embedded_assets = false;
  // JSON arguments (always an object or null) or the raw request body.
  std::variant<nlohmann::json, Bytes> body = nlohmann::json::object();
  // The raw body was larger than the host holds in memory; `body` is then empty. Only commands
  // that answer such a body themselves (the DWG import's size limit) accept it.
  bool raw_body_too_large = false;
  // Request headers, names in lower case.
  std::map<std::string, std::string> headers;
  ChannelOpener open_channel;

  bool has_raw_body() const { return std::holds_alternative<Bytes>(body); }
  const nlohmann::json& args() const;
  const std::string* header(const std::string& lower_name) const;
};

}  // namespace quorl::shell
