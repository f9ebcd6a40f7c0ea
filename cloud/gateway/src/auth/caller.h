#pragma once

#include <cstdint>
#include <string>

#include "db/transaction.h"

namespace quorl::cloud {

struct Keys {
  std::string jwt_secret;
  std::string publishable;
  std::string service;
};

enum class CallerProblem { none, missing_apikey, bad_apikey, bad_token, expired_token };

struct ResolvedCaller {
  db::Caller caller;
  CallerProblem problem = CallerProblem::none;
  bool signed_in = false;  // an access token of a user came with the request
};

// Decides who a request runs as from its API key and bearer token. The publishable key alone
// means the anon role; the service key means service_role; a valid access token means its role,
// which must be one of the three API roles.
ResolvedCaller resolve_caller(const std::string& apikey, const std::string& authorization, const Keys& keys,
                              std::int64_t now_seconds);

// The bearer token of an Authorization header, or empty.
std::string bearer_token(const std::string& authorization);

}  // namespace quorl::cloud
