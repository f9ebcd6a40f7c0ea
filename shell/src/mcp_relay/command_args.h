// Decoding of the relay commands' JSON arguments. A failure is the desktop shell's argument error:
// a sentence naming the command and the argument, never one of the relay's lower-case codes.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <variant>
#include <vector>

#include "http_responses.h"

namespace quorl::relay {

// The four limits as the page sent them, before the zero check and the caps.
struct StartLimits {
  std::uint64_t max_body_bytes = 0;
  std::uint64_t max_response_bytes = 0;
  std::uint64_t request_timeout_ms = 0;
  std::uint64_t max_inflight = 0;
};

struct StartArgs {
  std::uint16_t port = 0;
  StartLimits limits;
};

struct RespondArgs {
  std::uint64_t id = 0;
  Reply reply;
};

struct SetTokensArgs {
  std::vector<std::string> digests;
};

struct ArgumentError {
  std::string text;
};

template <typename T>
using Decoded = std::variant<T, ArgumentError>;

Decoded<StartArgs> decode_start_args(const nlohmann::json& args);
Decoded<RespondArgs> decode_respond_args(const nlohmann::json& args);
Decoded<SetTokensArgs> decode_set_tokens_args(const nlohmann::json& args);

}  // namespace quorl::relay
