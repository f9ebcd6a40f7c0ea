#pragma once

#include <memory>
#include <string>

#include "auth/auth_service.h"
#include "auth/caller.h"
#include "core/settings.h"
#include "db/pool.h"
#include "http/cors.h"
#include "http/message.h"
#include "http/server.h"
#include "realtime/realtime_service.h"
#include "rest/rest_service.h"

namespace quorl::cloud {

// Routes each request to its service after the checks every service shares: CORS, the API key,
// and who the caller is.
class Gateway {
 public:
  Gateway(const Settings& settings, Keys keys, std::string public_url);

  http::Reply handle(const http::Request& request, const http::Client& client);
  // What may be answered from a request's head before its body is read (the server's
  // answer_before_body): a procedure call the caller may not make.
  std::optional<http::Reply> answer_before_body(const http::Request& head, const http::Client& client);
  // Adds the CORS headers the request's origin gets.
  void decorate(const http::Request& request, http::Response& response) const { cors_.decorate(request, response); }
  // The server's bounds for the gateway's routes: body sizes per service, connections, timeouts.
  static http::ServerLimits server_limits(const Settings& settings);
  rest::RestService& rest() { return rest_; }
  realtime::RealtimeService& realtime() { return realtime_; }
  const Keys& keys() const { return keys_; }
  db::Pool& pool() { return pool_; }

 private:
  http::Reply route(const http::Request& request, const http::Client& client);
  // An anonymous caller refused for want of rights hears so only after a pause.
  http::Reply paced(http::Reply reply, const db::Caller& caller) const;

  const Settings& settings_;
  Keys keys_;
  db::Pool pool_;
  http::CorsPolicy cors_;
  AuthService auth_;
  rest::RestService rest_;
  realtime::RealtimeService realtime_;
};

}  // namespace quorl::cloud
