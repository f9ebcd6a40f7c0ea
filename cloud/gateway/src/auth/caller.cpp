/*
 * Turns an API key and an Authorization header into the role and claims a request runs with. The
 * API key is settled first and gives a starting role, then a bearer token, if there is one, may
 * replace it after verify_jwt has accepted it. Callers must look at problem before using caller,
 * since a refused token leaves the key's role already filled in.
 */
#include "auth/caller.h"

#include <openssl/crypto.h>

#include "auth/jwt.h"

namespace quorl::cloud {
namespace {

bool same_secret(const std::string& a, const std::string& b) {
  // Empty never matches, so an unset service key cannot be met by an empty input. CRYPTO_memcmp
  // takes the same time wherever the bytes differ.
  return a.size() == b.size() && !a.empty() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace

std::string bearer_token(const std::string& authorization) {
  constexpr std::string_view scheme = "Bearer ";
  // A header holding just the scheme and its blank counts as no token.
  if (authorization.size() <= scheme.size()) return {};
  for (std::size_t i = 0; i < scheme.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(authorization[i])) != std::tolower(static_cast<unsigned char>(scheme[i]))) return {};
  }
  return authorization.substr(scheme.size());
}

ResolvedCaller resolve_caller(const std::string& apikey, const std::string& authorization, const Keys& keys,
                              std::int64_t now_seconds) {
  ResolvedCaller resolved;
  if (apikey.empty()) {
    resolved.problem = CallerProblem::missing_apikey;
    return resolved;
  }
  const bool service_key = same_secret(apikey, keys.service);
  if (!service_key && apikey != keys.publishable) {
    resolved.problem = CallerProblem::bad_apikey;
    return resolved;
  }
  resolved.caller.role = service_key ? "service_role" : "anon";
  resolved.caller.claims = {{"role", resolved.caller.role}};

  const std::string token = bearer_token(authorization);
  // A bearer that repeats an API key is not a JWT, so it must not reach verify_jwt. The service
  // key here raises the role even when apikey was the publishable one.
  if (token.empty() || token == keys.publishable || same_secret(token, keys.service)) {
    if (same_secret(token, keys.service)) {
      resolved.caller.role = "service_role";
      resolved.caller.claims = {{"role", "service_role"}};
    }
    return resolved;
  }
  auto verified = verify_jwt(token, keys.jwt_secret, now_seconds);
  if (auto* problem = std::get_if<JwtProblem>(&verified)) {
    resolved.problem = *problem == JwtProblem::expired ? CallerProblem::expired_token : CallerProblem::bad_token;
    return resolved;
  }
  auto& claims = std::get<nlohmann::json>(verified);
  const auto role = claims.value("role", std::string());
  if (role != "anon" && role != "authenticated" && role != "service_role") {
    resolved.problem = CallerProblem::bad_token;
    return resolved;
  }
  // The token outranks the key: the service key sent with an "authenticated" token runs as
  // authenticated.
  resolved.caller.role = role;
  resolved.caller.claims = std::move(claims);
  resolved.signed_in = role == "authenticated";
  return resolved;
}

}  // namespace quorl::cloud
