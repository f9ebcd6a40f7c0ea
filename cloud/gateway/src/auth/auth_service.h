#pragma once

#include <string>

#include "auth/caller.h"
#include "auth/mail_outbox.h"
#include "core/settings.h"
#include "db/connection.h"
#include "http/cors.h"
#include "http/message.h"

namespace quorl::cloud {

// The /auth/v1 endpoints the client library calls: sign-up, the password and refresh-token
// grants, logout, recovery, mailed-link verification, and reading and updating the user. The
// account rules live in the quorl_auth procedures; this class signs tokens and shapes answers
// the way the hosted auth server does.
class AuthService {
 public:
  AuthService(const Settings& settings, const Keys& keys, db::Pool& pool, const http::CorsPolicy& cors,
              std::string public_url);

  http::Response handle(const http::Request& request, std::string_view path);

 private:
  http::Response sign_up(const http::Request& request);
  http::Response token(const http::Request& request);
  http::Response logout(const http::Request& request);
  http::Response recover(const http::Request& request);
  http::Response verify(const http::Request& request);
  http::Response get_user(const http::Request& request);
  http::Response update_user(const http::Request& request);
  http::Response settings_document() const;

  nlohmann::json call(const std::string& sql, const std::vector<db::Value>& params);
  nlohmann::json session_for(const nlohmann::json& result) const;
  std::string safe_redirect(const std::string& requested) const;
  std::string mail_link(const std::string& token, const std::string& type, const std::string& redirect) const;

  const Settings& settings_;
  const Keys& keys_;
  db::Pool& pool_;
  const http::CorsPolicy& cors_;
  MailOutbox outbox_;
  std::string public_url_;
};

}  // namespace quorl::cloud
