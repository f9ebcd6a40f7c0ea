/*
 * Turns command-line arguments into settings through a table that maps each option name to a
 * reader. The readers write straight into the result and return false for a value they refuse.
 * Required options are checked only once the arguments themselves were understood, so an earlier
 * error is not overwritten.
 */
#include "settings.h"

#include "core/command_line.h"

namespace quorl::cloud::files {
namespace {

bool parse_port(const std::string& text, std::uint16_t& out) {
  int port = 0;
  // The range is checked before narrowing: a cast alone would turn 70000 into 4464. Port 0 is
  // accepted.
  if (!parse_number(text, 0, 65535, port)) return false;
  out = static_cast<std::uint16_t>(port);
  return true;
}

}  // namespace

FileSettingsResult parse_file_settings(const std::vector<std::string>& args) {
  FileSettingsResult result;
  FileSettings& s = result.settings;
  // The reader keeps a reference to the field, so it may be used only while result is alive. An
  // empty value is refused.
  auto text = [](std::string& field) {
    return [&field](const std::string& v) {
      field = v;
      return !v.empty();
    };
  };
  auto integer = [](int& field, int min, int max) {
    return [&field, min, max](const std::string& v) { return parse_number(v, min, max, field); };
  };
  const std::map<std::string, OptionReader> options = {
      {"port", [&](const std::string& v) { return parse_port(v, s.port); }},
      {"object-port", [&](const std::string& v) { return parse_port(v, s.object_port); }},
      {"database", text(s.database)},
      {"jwt-secret-file", text(s.jwt_secret_file)},
      {"signing-key-file", text(s.signing_key_file)},
      {"objects-dir", text(s.objects_dir)},
      {"allowed-origins", [&](const std::string& v) { s.allowed_origins = split_list(v); return true; }},
      {"max-file-bytes", [&](const std::string& v) {
         // The upper bound is 2 to the power of 40, 1099511627776 bytes, which needs the 64-bit
         // parse.
         return parse_number<std::int64_t>(v, 1, 1ll << 40, s.max_file_bytes);
       }},
      {"url-seconds", integer(s.url_seconds, 10, 86400)},
      {"pool-size", integer(s.pool_size, 1, 500)},
      {"threads", integer(s.threads, 1, 1000)},
      {"statement-timeout-ms", integer(s.statement_timeout_ms, 0, 3600000)},
      {"pool-wait-ms", integer(s.pool_wait_ms, 1, 600000)},
  };
  result.error = apply_options(args, options);
  if (result.error.empty()) {
    // These four start out empty and have no usable default.
    result.error = check_required({
        {"database", &s.database},
        {"jwt-secret-file", &s.jwt_secret_file},
        {"signing-key-file", &s.signing_key_file},
        {"objects-dir", &s.objects_dir},
    });
  }
  return result;
}

}  // namespace quorl::cloud::files
