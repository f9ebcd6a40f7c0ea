// The DWG reply frame: u32 big-endian header length, the compact JSON header, the payload.
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/invocation.h"

namespace quorl::shell::dwg {

struct FrameHeader {
  std::string status;
  std::string code;
  std::string message;
  std::optional<nlohmann::ordered_json> report;
};

// The header that replaces one that cannot be serialised (36 bytes).
inline constexpr std::string_view kFallbackHeader = R"({"status":"error","code":"internal"})";

Bytes frame(const FrameHeader& header, const Bytes& payload);
// An error frame: status "error", the code and message, report null, empty payload.
Bytes failure(std::string code, std::string message);

}  // namespace quorl::shell::dwg
