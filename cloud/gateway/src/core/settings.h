#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace quorl::cloud {

// Everything the gateway is told at start. Secrets come as file paths, never as values on the
// command line, so they do not show in process listings or logs.
struct Settings {
  std::uint16_t port = 54321;
  std::string database;            // libpq connection string for the authenticator role
  std::string jwt_secret_file;     // HS256 signing key
  std::string service_key_file;    // the service role's key
  std::string publishable_key;     // public by design
  std::string outbox_dir;          // where mails are written instead of being sent
  std::string site_url;            // default redirect after mailed links
  std::vector<std::string> allowed_origins;  // besides any loopback http origin
  bool auto_confirm = true;
  int row_cap = 1000;
  int pool_size = 16;
  int threads = 24;
  int access_token_seconds = 3600;
  int min_password_length = 6;
  int refresh_reuse_seconds = 10;
  int mail_cooldown_seconds = 60;
  int mail_link_seconds = 3600;
  int statement_timeout_ms = 60000;
  // What one client may take of what all share.
  int rest_body_limit_mb = 51;      // a 50 MiB project bundle and the call around it
  int insert_row_limit = 10000;     // rows in one insert request
  int max_connections = 10000;      // open sockets, WebSockets included
  int idle_timeout_seconds = 30;    // a connection waiting this long for its next request is closed
  int pool_wait_ms = 10000;         // a request waiting this long for a connection gets 503
  int anon_pool_size = 0;           // connections anonymous callers may hold at once; 0 means half the pool
  int user_pool_size = 0;           // connections one signed-in user may hold at once; 0 means half the pool
  int anon_refusal_pause_ms = 100;  // how long an anonymous request refused for want of rights waits for its 401
  int sign_in_failures_per_email = 10;   // failed password sign-ins per account address per window
  int unknown_account_failures_per_client = 30;  // refused sign-ins and refreshes naming no account, per client address per window
  int refreshes_per_user = 60;           // refresh-token grants per user per window
  int auth_requests_per_client = 300;    // sign-ups, recoveries and mailed links per client address per window
  int auth_rate_window_seconds = 300;
  // Realtime: WebSockets without a user's token, in all and per client address, and the messages
  // all sockets together may hold unread before the ones furthest behind are closed.
  int realtime_anon_sockets = 2000;
  int realtime_anon_sockets_per_client = 1000;
  int realtime_unread_budget_mb = 128;
  std::string ready_file;           // written with the gateway's address once it listens

  int anonymous_pool_limit() const { return anon_pool_size > 0 ? anon_pool_size : std::max(1, pool_size / 2); }
  int user_pool_limit() const { return user_pool_size > 0 ? user_pool_size : std::max(1, pool_size / 2); }
};

struct SettingsResult {
  Settings settings;
  std::string error;  // empty when the arguments were understood
};

// Arguments of the form --name=value; see main.cpp's usage text for the names.
SettingsResult parse_settings(const std::vector<std::string>& args);

}  // namespace quorl::cloud
