/*
 * Builds a reply as one byte buffer, with the header's length in front so a reader can tell where
 * the JSON ends and the payload begins. Errors take the same path with an empty payload. A header
 * that cannot be serialised is swapped for the fixed fallback, and its own size is then the one
 * written.
 */
#include "core/dwg/reply_frame.h"

namespace quorl::shell::dwg {
namespace {

std::string serialise(const FrameHeader& header) {
  std::string out;
  out.reserve(128);
  try {
    nlohmann::ordered_json json;
    json["status"] = header.status;
    json["code"] = header.code;
    json["message"] = header.message;
    json["report"] = header.report.value_or(nullptr);
    out = json.dump();
  } catch (const nlohmann::json::exception&) {
    // Text that is not valid UTF-8 cannot be written as JSON.
    out.assign(kFallbackHeader);
  }
  return out;
}

}  // namespace

Bytes frame(const FrameHeader& header, const Bytes& payload) {
  const std::string json = serialise(header);
  const auto n = static_cast<std::uint32_t>(json.size());
  Bytes out;
  out.reserve(4 + json.size() + payload.size());
  // Each cast keeps the low eight bits, so a 300-byte header is announced as 00 00 01 2C.
  out.push_back(static_cast<std::uint8_t>(n >> 24));
  out.push_back(static_cast<std::uint8_t>(n >> 16));
  out.push_back(static_cast<std::uint8_t>(n >> 8));
  out.push_back(static_cast<std::uint8_t>(n));
  out.insert(out.end(), json.begin(), json.end());
  out.insert(out.end(), payload.begin(), payload.end());
  return out;
}

Bytes failure(std::string code, std::string message) {
  return frame(FrameHeader{"error", std::move(code), std::move(message), std::nullopt}, {});
}

}  // namespace quorl::shell::dwg
