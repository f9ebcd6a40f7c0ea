#pragma once

#include <string>

#include "auth/caller.h"
#include "auth/mail_outbox.h"
#include "core/rate_limiter.h"
#include "core/settings.h"
#include "db/pool.h"
#include "http/cors.h"
#include "http/database_reply.h"
#include "http/message.h"
#include "http/server.h"

namespace quorl::cloud {

// The /auth/v1 endpoints the client library calls: sign-up, the password and refresh-token
// grants, logout, recovery, mailed-link verification, and reading and updating the user. The
// account rules live in the quorl_auth procedures; this class signs tokens and shapes answers
// the way the hosted auth server does.
class AuthService {
 public:
  AuthService(const Settings& settings, const Keys& keys, db::Pool& pool, const http::CorsPolicy& cors,
              std::string public_url);

  // Malformed input and exhausted budgets are refused here; only the account procedures wait for
  // a database connection.
  http::Reply handle(const http::Request& request, std::string_view path, const http::Client& client);

 private:
  http::Reply sign_up(const http::Request& request);
  http::Reply token(const http::Request& request, const http::Client& client);
  http::Reply password_grant(const nlohmann::json& body, const http::Client& client);
  http::Reply refresh_grant(const nlohmann::json& body, const http::Client& client);
  http::Reply logout(const http::Request& request);
  http::Reply recover(const http::Request& request);
  http::Reply verify(const http::Request& request);
  http::Reply get_user(const http::Request& request);
  http::Reply update_user(const http::Request& request);
  http::Response settings_document() const;

  // `user`: the signed-in user the work is for, whose share of the pool it counts against.
  http::Reply queued(db::Share share, http::DatabaseWork work, std::string user = {}) const;
  static nlohmann::json call(db::Connection& conn, const std::string& sql, const std::vector<db::Value>& params);
  nlohmann::json session_for(const nlohmann::json& result) const;
  std::string safe_redirect(const std::string& requested) const;
  std::string mail_link(const std::string& token, const std::string& type, const std::string& redirect) const;

  const Settings& settings_;
  const Keys& keys_;
  db::Pool& pool_;
  const http::CorsPolicy& cors_;
  MailOutbox outbox_;
  std::string public_url_;
  // Budgets that decide who is refused, each counting what only that key's holder causes: one
  // person's typos or one attacker cannot lock everyone who shares an address out.
  RateLimiter per_client_;          // sign-ups, recoveries and mailed links by client address
  RateLimiter per_email_;           // failed password sign-ins by account address
  RateLimiter unknown_per_client_;  // refused sign-ins and refreshes naming no account, by client address
  RateLimiter refreshes_per_user_;  // refresh-token grants by user
};

}  // namespace quorl::cloud
