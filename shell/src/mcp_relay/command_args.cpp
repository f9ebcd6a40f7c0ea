/*
 * Turns the JSON arguments of three relay commands into typed structs, or into a single
 * ArgumentError. Each decoder builds an ArgumentReader and takes its members in a fixed order,
 * stopping at the first failure, so the error names the first bad argument in that order and not
 * in the order of the JSON. The error travels through the reader: whoever finds the fault calls
 * fail, and the decoder then returns the stored error. Members that no decoder asks for are
 * ignored.
 */
#include "command_args.h"

#include <array>
#include <optional>

#include "lib/text_rules.h"

namespace quorl::relay {
namespace {

using json = nlohmann::json;

// Builds the error texts of one command.
class ArgumentReader {
 public:
  // Both arguments are kept by reference, not copied, so they must outlive the reader; the
  // decoders pass a literal and their own parameter.
  ArgumentReader(std::string_view command, const json& args) : command_(command), args_(args) {}

  // The member, or nothing (with `error` set) when it is missing.
  const json* member(std::string_view name) {
    // Arguments that are no object, such as an array, are reported as a missing key. A member that
    // is present but null counts as found and is left to the caller's type check.
    if (args_.is_object()) {
      auto found = args_.find(name);
      if (found != args_.end())
        return &*found;
    }
    fail(name, "missing required key " + std::string(name));
    return nullptr;
  }

  // Must run before a decoder dereferences `error`, since reading an empty optional is undefined.
  void fail(std::string_view name, std::string_view reason) {
    error = ArgumentError{shell::invalid_argument_text(command_, name, reason)};
  }

  std::optional<ArgumentError> error;

 private:
  std::string_view command_;
  const json& args_;
};

constexpr auto as_u64 = [](const json& value) { return shell::unsigned_value(value); };

std::optional<std::uint16_t> as_u16(const json& value) {
  auto wide = as_u64(value);
  // 65535 still fits; 65536 gives nothing, where the bare cast would wrap it to 0.
  if (!wide || *wide > 0xFFFF)
    return std::nullopt;
  return static_cast<std::uint16_t>(*wide);
}

// The order is that of the StartLimits fields: index i here, in `numbers` and in the array form
// means the same limit.
constexpr std::array<const char*, 4> kLimitNames = {"maxBodyBytes", "maxResponseBytes",
                                                    "requestTimeoutMs", "maxInflight"};

// The limits as an object with the four members, or as an array of the four values in order.
std::optional<StartLimits> decode_limits(const json& value, ArgumentReader& reader) {
  std::array<std::uint64_t, 4> numbers{};
  if (value.is_object()) {
    for (std::size_t i = 0; i < kLimitNames.size(); ++i) {
      auto found = value.find(kLimitNames[i]);
      if (found == value.end()) {
        // Faults inside the object are filed under the argument `limits`, with the field named in
        // the reason.
        reader.fail("limits", std::string("missing field ") + kLimitNames[i] +
                                  ", expected struct StartLimits");
        return std::nullopt;
      }
      auto number = as_u64(*found);
      if (!number) {
        reader.fail("limits",
                    std::string("field ") + kLimitNames[i] + " must be an unsigned 64-bit integer");
        return std::nullopt;
      }
      numbers[i] = *number;
    }
  } else if (value.is_array()) {
    // Checked before the loop indexes the array, which needs all four elements; a longer array is
    // refused too, not cut short.
    if (value.size() != 4) {
      reader.fail("limits", "an array of " + std::to_string(value.size()) +
                                " elements, expected struct StartLimits");
      return std::nullopt;
    }
    // [10, 20, 30, 4] becomes max_body_bytes 10, max_response_bytes 20, request_timeout_ms 30 and
    // max_inflight 4.
    for (std::size_t i = 0; i < 4; ++i) {
      auto number = as_u64(value[i]);
      if (!number) {
        reader.fail("limits",
                    std::string("field ") + kLimitNames[i] + " must be an unsigned 64-bit integer");
        return std::nullopt;
      }
      numbers[i] = *number;
    }
  } else {
    reader.fail("limits", std::string("a ") + value.type_name() + ", expected struct StartLimits");
    return std::nullopt;
  }
  return StartLimits{numbers[0], numbers[1], numbers[2], numbers[3]};
}

}  // namespace

Decoded<StartArgs> decode_start_args(const json& args) {
  ArgumentReader reader("mcp_relay_start", args);
  StartArgs out;
  const json* port = reader.member("port");
  if (!port)
    return *reader.error;
  auto port_number = as_u16(*port);
  if (!port_number) {
    reader.fail("port", "expected an integer from 0 to 65535");
    return *reader.error;
  }
  out.port = *port_number;
  const json* limits = reader.member("limits");
  if (!limits)
    return *reader.error;
  // Every empty result of decode_limits has already called fail, so the error below is set.
  auto decoded = decode_limits(*limits, reader);
  if (!decoded)
    return *reader.error;
  out.limits = *decoded;
  return out;
}

Decoded<RespondArgs> decode_respond_args(const json& args) {
  ArgumentReader reader("mcp_relay_respond", args);
  RespondArgs out;
  const json* id = reader.member("id");
  if (!id)
    return *reader.error;
  auto id_number = as_u64(*id);
  if (!id_number) {
    reader.fail("id", "expected an unsigned 64-bit integer");
    return *reader.error;
  }
  out.id = *id_number;
  const json* status = reader.member("status");
  if (!status)
    return *reader.error;
  // Only the 16-bit range is checked here, so 0 or 99 decodes; from_reply is what narrows a status
  // to 200 to 999.
  auto status_number = as_u16(*status);
  if (!status_number) {
    reader.fail("status", "expected an integer from 0 to 65535");
    return *reader.error;
  }
  out.reply.status = *status_number;
  const json* headers = reader.member("headers");
  if (!headers)
    return *reader.error;
  if (!headers->is_array()) {
    reader.fail("headers", "expected an array of [name, value] pairs of strings");
    return *reader.error;
  }
  // Order and repeated names are kept as sent, and an empty array gives no headers.
  for (const auto& pair : *headers) {
    // The size test has to come before pair[0] and pair[1], because indexing a const array past
    // its end is undefined.
    if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string()) {
      reader.fail("headers", "expected an array of [name, value] pairs of strings");
      return *reader.error;
    }
    out.reply.headers.emplace_back(pair[0].get<std::string>(), pair[1].get<std::string>());
  }
  const json* body = reader.member("body");
  if (!body)
    return *reader.error;
  if (!body->is_string()) {
    reader.fail("body", "expected a string");
    return *reader.error;
  }
  out.reply.body = body->get<std::string>();
  return out;
}

Decoded<SetTokensArgs> decode_set_tokens_args(const json& args) {
  ArgumentReader reader("mcp_relay_set_tokens", args);
  SetTokensArgs out;
  const json* digests = reader.member("digests");
  if (!digests)
    return *reader.error;
  if (!digests->is_array()) {
    reader.fail("digests", "expected an array of strings");
    return *reader.error;
  }
  // One entry that is no string fails the whole command, dropping those already collected; an
  // empty array decodes to an empty list.
  for (const auto& entry : *digests) {
    if (!entry.is_string()) {
      reader.fail("digests", "expected an array of strings");
      return *reader.error;
    }
    out.digests.push_back(entry.get<std::string>());
  }
  return out;
}

}  // namespace quorl::relay
