#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include <nlohmann/json.hpp>

namespace quorl::cloud {

// The raw HMAC-SHA256 of data under secret: the signature of tokens and of signed addresses.
std::string hmac_sha256(std::string_view secret, std::string_view data);

// HS256 JSON Web Tokens: the access tokens the auth endpoints issue and every other endpoint checks.
std::string sign_jwt(const nlohmann::json& claims, std::string_view secret);

enum class JwtProblem { malformed, bad_signature, expired };

// The claims of a well-formed, correctly signed, unexpired token, or what is wrong with it.
std::variant<nlohmann::json, JwtProblem> verify_jwt(std::string_view token, std::string_view secret,
                                                    std::int64_t now_seconds);

}  // namespace quorl::cloud
