/*
 * Turns the command-line arguments into a Settings value, or an error text. A table maps each
 * option name to a small reader that checks the value and writes it straight into the result;
 * apply_options is given the arguments and that table, and a second step then looks for required
 * options. Fields whose option is not given keep the defaults from the Settings struct.
 */
#include "core/settings.h"

#include "core/command_line.h"

namespace quorl::cloud {

SettingsResult parse_settings(const std::vector<std::string>& args) {
  SettingsResult result;
  Settings& s = result.settings;
  // Builds a reader for one whole-number option. The field is captured by reference, so it must
  // belong to result, which outlives the table; min and max are copied because they are gone once
  // this outer lambda returns.
  auto integer = [&](int& field, int min, int max) {
    return [&field, min, max](const std::string& v) { return parse_number(v, min, max, field); };
  };
  // A reader returns false to refuse its value. Bounds start at 0 where zero has a meaning, as for
  // anon-pool-size, where 0 stands for half the pool: 8 with the default pool of 16. site-url and
  // allowed-origins accept an empty value.
  const std::map<std::string, OptionReader> options = {
      {"port", [&](const std::string& v) {
         int port = 0;
         if (!parse_number(v, 0, 65535, port)) return false;
         // The range check above makes this narrowing lossless, and a refused value leaves the
         // default port untouched.
         s.port = static_cast<std::uint16_t>(port);
         return true;
       }},
      {"database", [&](const std::string& v) { s.database = v; return !v.empty(); }},
      {"jwt-secret-file", [&](const std::string& v) { s.jwt_secret_file = v; return !v.empty(); }},
      {"service-key-file", [&](const std::string& v) { s.service_key_file = v; return !v.empty(); }},
      {"publishable-key", [&](const std::string& v) { s.publishable_key = v; return !v.empty(); }},
      {"outbox-dir", [&](const std::string& v) { s.outbox_dir = v; return !v.empty(); }},
      {"site-url", [&](const std::string& v) { s.site_url = v; return true; }},
      {"allowed-origins", [&](const std::string& v) { s.allowed_origins = split_list(v); return true; }},
      {"auto-confirm", [&](const std::string& v) {
         // Just "0" and "1" are accepted; a word such as "true" is refused rather than read as
         // off.
         if (v != "0" && v != "1") return false;
         s.auto_confirm = v == "1";
         return true;
       }},
      {"row-cap", integer(s.row_cap, 1, 100000000)},
      {"pool-size", integer(s.pool_size, 1, 500)},
      {"threads", integer(s.threads, 1, 1000)},
      {"access-token-seconds", integer(s.access_token_seconds, 30, 86400 * 7)},
      {"min-password-length", integer(s.min_password_length, 1, 1000)},
      {"refresh-reuse-seconds", integer(s.refresh_reuse_seconds, 0, 3600)},
      {"mail-cooldown-seconds", integer(s.mail_cooldown_seconds, 0, 86400)},
      {"mail-link-seconds", integer(s.mail_link_seconds, 60, 86400 * 7)},
      {"statement-timeout-ms", integer(s.statement_timeout_ms, 0, 3600000)},
      {"rest-body-limit-mb", integer(s.rest_body_limit_mb, 1, 4096)},
      {"insert-row-limit", integer(s.insert_row_limit, 1, 10000000)},
      {"max-connections", integer(s.max_connections, 16, 1000000)},
      {"idle-timeout-seconds", integer(s.idle_timeout_seconds, 1, 3600)},
      {"pool-wait-ms", integer(s.pool_wait_ms, 1, 600000)},
      {"anon-pool-size", integer(s.anon_pool_size, 0, 500)},
      {"user-pool-size", integer(s.user_pool_size, 0, 500)},
      {"anon-refusal-pause-ms", integer(s.anon_refusal_pause_ms, 0, 10000)},
      {"sign-in-failures-per-email", integer(s.sign_in_failures_per_email, 1, 1000000)},
      {"auth-requests-per-client", integer(s.auth_requests_per_client, 1, 1000000)},
      {"unknown-account-failures-per-client", integer(s.unknown_account_failures_per_client, 1, 1000000)},
      {"refreshes-per-user", integer(s.refreshes_per_user, 1, 1000000)},
      {"auth-rate-window-seconds", integer(s.auth_rate_window_seconds, 1, 86400)},
      {"realtime-anon-sockets", integer(s.realtime_anon_sockets, 1, 1000000)},
      {"realtime-anon-sockets-per-client", integer(s.realtime_anon_sockets_per_client, 1, 1000000)},
      {"realtime-unread-budget-mb", integer(s.realtime_unread_budget_mb, 8, 65536)},
      {"ready-file", [&](const std::string& v) { s.ready_file = v; return !v.empty(); }},
  };
  result.error = apply_options(args, options);
  // Runs after the options were understood, so a missing option does not overwrite the earlier
  // error.
  if (result.error.empty()) {
    // These five fields are empty by default and their readers refuse empty values, so an empty
    // field here means the option was not given.
    result.error = check_required({
        {"database", &s.database},
        {"jwt-secret-file", &s.jwt_secret_file},
        {"service-key-file", &s.service_key_file},
        {"publishable-key", &s.publishable_key},
        {"outbox-dir", &s.outbox_dir},
    });
  }
  // The settings come back even when error is set, possibly half filled, so callers must look at
  // error first.
  return result;
}

}  // namespace quorl::cloud
