#pragma once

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
};

struct SettingsResult {
  Settings settings;
  std::string error;  // empty when the arguments were understood
};

// Arguments of the form --name=value; see main.cpp's usage text for the names.
SettingsResult parse_settings(const std::vector<std::string>& args);

}  // namespace quorl::cloud
