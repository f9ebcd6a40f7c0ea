#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quorl::cloud::files {

// Everything the file service is told at start. Secrets come as file paths, never as values.
struct FileSettings {
  std::uint16_t port = 54331;         // the JSON endpoints
  std::uint16_t object_port = 54332;  // signed object uploads and downloads
  std::string database;               // libpq connection string for the authenticator role
  std::string jwt_secret_file;        // the backend's token signing key
  std::string signing_key_file;       // the key of signed object addresses
  std::string objects_dir;            // where the bytes are kept
  std::vector<std::string> allowed_origins;  // besides any loopback http origin
  std::int64_t max_file_bytes = 128ll * 1024 * 1024;
  int url_seconds = 900;              // how long a signed address stays valid
  int pool_size = 8;
  int threads = 4;
  int statement_timeout_ms = 60000;
  int pool_wait_ms = 10000;           // a request that found no database connection by then gets 503
};

struct FileSettingsResult {
  FileSettings settings;
  std::string error;  // empty when the arguments were understood
};

// Arguments of the form --name=value; see main.cpp's usage text for the names.
FileSettingsResult parse_file_settings(const std::vector<std::string>& args);

}  // namespace quorl::cloud::files
