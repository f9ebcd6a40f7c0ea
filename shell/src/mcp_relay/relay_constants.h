// Every fixed number and text of the agent relay, in one place.
#pragma once

#include <chrono>
#include <cstdint>
#include <string_view>

namespace quorl::relay {

// Start limits: a value above its cap is lowered to the cap.
inline constexpr std::uint64_t kMaxBodyBytesCap = 1'048'576;
inline constexpr std::uint64_t kMaxResponseBytesCap = 8'388'608;
inline constexpr std::uint64_t kRequestTimeoutMsCap = 120'000;
inline constexpr std::uint64_t kMaxInflightCap = 16;
inline constexpr std::uint16_t kLowestPort = 1024;

// The network side.
inline constexpr std::size_t kMaxConnections = 32;
inline constexpr int kListenBacklog = 64;
inline constexpr std::size_t kMaxHeadBytes = 32'768;
inline constexpr std::chrono::seconds kHeaderReadTimeout{10};
inline constexpr std::chrono::seconds kBodyReadTimeout{15};
// How often open connections' deadlines are looked at: a deadline ends its step at most this late.
inline constexpr std::chrono::milliseconds kDeadlineSweepInterval{50};
inline constexpr std::chrono::milliseconds kProbeTimeout{500};
inline constexpr std::chrono::milliseconds kAcceptRetryPause{50};
inline constexpr std::string_view kHttp2Preface = "PRI * HTTP/2.0\r\n\r\nSM\r\n\r\n";

// Request and reply limits.
inline constexpr std::size_t kMaxForwardedHeaders = 64;
inline constexpr std::size_t kMaxReplyHeaders = 32;
inline constexpr std::size_t kMaxTokenDigests = 256;
inline constexpr std::size_t kMinTokenLength = 8;
inline constexpr std::size_t kMaxTokenLength = 200;
inline constexpr std::string_view kBearerPrefix = "Bearer ";
inline constexpr std::string_view kEndpointPath = "/mcp";
inline constexpr std::string_view kWwwAuthenticate = "Bearer realm=\"quorl-mcp\"";

// Rejection codes of the relay commands.
namespace code {
inline constexpr std::string_view kBadArgs = "bad_args";
inline constexpr std::string_view kPortInUse = "port_in_use";
inline constexpr std::string_view kBindFailed = "bind_failed";
inline constexpr std::string_view kNotRunning = "not_running";
inline constexpr std::string_view kUnknownRequest = "unknown_request";
inline constexpr std::string_view kInternal = "internal";
}  // namespace code

// Messages of the JSON error answers given to agents.
namespace message {
inline constexpr std::string_view kForbiddenHost = "forbidden host";
inline constexpr std::string_view kForbiddenOrigin = "forbidden origin";
inline constexpr std::string_view kUnauthorized = "unauthorized";
inline constexpr std::string_view kNotFound = "not found";
inline constexpr std::string_view kMethodNotAllowed = "method not allowed";
inline constexpr std::string_view kBadRequest = "bad request";
inline constexpr std::string_view kPayloadTooLarge = "payload too large";
inline constexpr std::string_view kBusy = "busy";
inline constexpr std::string_view kUnavailable = "unavailable";
inline constexpr std::string_view kTimeout = "timeout";
inline constexpr std::string_view kInternal = "internal";
inline constexpr std::string_view kResponseTooLarge = "response too large";
inline constexpr std::string_view kBadReply = "bad reply";
}  // namespace message

}  // namespace quorl::relay
