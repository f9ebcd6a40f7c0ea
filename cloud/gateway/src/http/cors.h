#pragma once

#include <string>
#include <vector>

#include "http/message.h"

namespace quorl::cloud::http {

// Browsers may call the gateway from the configured origins (the desktop host's own scheme) and
// from any page served on loopback (the web build in development and tests). Credentials (cookies)
// are never allowed: the client sends its token in a header.
class CorsPolicy {
 public:
  explicit CorsPolicy(std::vector<std::string> allowed_origins) : allowed_(std::move(allowed_origins)) {}

  bool allows(const std::string& origin) const;
  void decorate(const Request& request, Response& response) const;
  Response preflight(const Request& request) const;

 private:
  std::vector<std::string> allowed_;
};

}  // namespace quorl::cloud::http
