/*
 * Serves sign-up, token grants, logout, recovery, mailed links and user reads and updates. A
 * handler checks its input first, then hands queued() a lambda that calls a quorl_auth procedure
 * on a pooled connection and shapes the JSON result into a response. call() folds database
 * failures into the same "error" object the procedures return, so a handler has one failure
 * branch, and session_for() turns a successful result into signed tokens. The rate limiters are
 * shared between requests, and some are spent or refunded inside the queued work.
 */
#include "auth/auth_service.h"

#include <chrono>

#include "auth/credential_rules.h"
#include "auth/jwt.h"
#include "auth/redirect_url.h"
#include "core/bounded_json.h"
#include "core/log.h"
#include "rest/query_parser.h"

namespace quorl::cloud {
namespace {

using nlohmann::json;
namespace bh = http::beast_http;

// Wall-clock Unix seconds, because token times are compared as absolute times.
std::int64_t now_seconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// Errors as the hosted auth server sends them with API version 2024-01-01: the client reads `code`.
http::Response auth_error(unsigned status, const std::string& code, const std::string& msg, json extra = json::object()) {
  json body = {{"code", code}, {"error_code", code}, {"msg", msg}};
  // Keys in `extra` win over the three above when the names collide.
  body.update(extra);
  return http::make_response(status, dump_lenient(body));
}

http::Response refusal_response(const AuthRefusal& refusal) { return auth_error(refusal.status, refusal.code, refusal.msg); }

// Takes an error object from call() or from a procedure; missing fields fall back to status 500,
// unexpected_failure and an empty message. Of the other fields only weak_password is passed on, so
// internal ones such as unknown_account never reach the client.
http::Response from_error_object(const json& error) {
  json extra = json::object();
  if (error.contains("weak_password")) extra["weak_password"] = error["weak_password"];
  return auth_error(error.value("status", 500), error.value("code", "unexpected_failure"), error.value("msg", ""), extra);
}

http::Response rate_limited(int retry_after_seconds) {
  auto response = auth_error(429, "over_request_rate_limit", "Request rate limit reached");
  // The wait is asked for after the refusal, so it may already have dropped to 0; the floor of 1
  // keeps the header from inviting an immediate retry.
  response.set(bh::field::retry_after, std::to_string(std::max(1, retry_after_seconds)));
  return response;
}

// The first parameter with the name wins. A missing parameter, an empty one and a query that
// cannot be split all come back as an empty string, so callers treat these alike.
std::string query_param(const http::Request& request, const std::string& name) {
  auto params = rest::split_query_string(http::request_query(request));
  if (auto* list = std::get_if<std::vector<std::pair<std::string, std::string>>>(&params)) {
    for (const auto& [key, value] : *list) {
      if (key == name) return value;
    }
  }
  return {};
}

std::string percent_encode(const std::string& text) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  // The bytes must be unsigned: a negative char would be invalid input for isalnum and a negative
  // index into `hex`. Encoding is per byte, so a space becomes %20 and the UTF-8 letter à (C3 A0)
  // becomes %C3%A0.
  for (const unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

// Holds either a JSON object or the answer to send instead. `refusal` means something only when
// `value` is empty, so test `value` first.
struct Body {
  std::optional<json> value;
  http::Response refusal;
};

Body json_body(const http::Request& request) {
  // An empty body counts as {}, so the handler reports which field is missing instead of bad_json.
  if (request.body().empty()) return {json::object(), {}};
  auto body = parse_bounded_json_or_discarded(request.body());
  // Arrays, bare numbers and unparsable text all end here, so handlers can rely on having an
  // object.
  if (!body.is_object()) return {std::nullopt, auth_error(400, "bad_json", "Could not parse request body as JSON")};
  return {std::move(body), {}};
}

// A value of the wrong type counts as absent: a sign-up with "password": 123 goes on as one
// without a password.
std::optional<std::string> optional_string(const json& body, const char* key) {
  const auto it = body.find(key);
  if (it == body.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

// Same contract as Body: `refusal` is meaningful only when `claims` is empty.
struct TokenCheck {
  std::optional<json> claims;
  http::Response refusal;
};

TokenCheck signed_in_claims(const http::Request& request, const Keys& keys) {
  const std::string token = bearer_token(http::header(request, "Authorization"));
  // The publishable key names no user, so sending it as the bearer is answered like sending
  // nothing, with 401. A token that was sent but fails verification gets 403.
  if (token.empty() || token == keys.publishable) {
    return {std::nullopt, auth_error(401, "no_authorization", "This endpoint requires a valid Bearer token")};
  }
  auto verified = verify_jwt(token, keys.jwt_secret, now_seconds());
  if (auto* problem = std::get_if<JwtProblem>(&verified)) {
    return {std::nullopt, auth_error(403, "bad_jwt",
                                     *problem == JwtProblem::expired ? "invalid JWT: token is expired"
                                                                     : "invalid JWT: unable to parse or verify signature")};
  }
  auto claims = std::get<json>(verified);
  // The queued lambdas read claims["sub"] as a string without checking again, so that must be
  // settled here.
  if (claims.value("role", "") != "authenticated" || !claims.contains("sub") || !claims["sub"].is_string()) {
    return {std::nullopt, auth_error(403, "bad_jwt", "invalid claim: missing sub claim")};
  }
  return {claims, {}};
}

// Gives a null parameter when the token carries no session id, so callers pass the result straight
// to the procedure.
db::Value session_of(const json& claims) {
  if (claims.contains("session_id") && claims["session_id"].is_string()) return claims["session_id"].get<std::string>();
  return std::nullopt;
}

}  // namespace

// Settings, keys, pool and CORS policy are kept as references and must outlive the service. The
// queued lambdas capture `this`, so the service must in turn outlive its queued work. All four
// limiters use the same window length and differ in their limits and in what they count by.
AuthService::AuthService(const Settings& settings, const Keys& keys, db::Pool& pool, const http::CorsPolicy& cors,
                         std::string public_url)
    : settings_(settings), keys_(keys), pool_(pool), cors_(cors), outbox_(settings.outbox_dir),
      public_url_(std::move(public_url)),
      per_client_(settings.auth_requests_per_client, std::chrono::seconds(settings.auth_rate_window_seconds)),
      per_email_(settings.sign_in_failures_per_email, std::chrono::seconds(settings.auth_rate_window_seconds)),
      unknown_per_client_(settings.unknown_account_failures_per_client, std::chrono::seconds(settings.auth_rate_window_seconds)),
      refreshes_per_user_(settings.refreshes_per_user, std::chrono::seconds(settings.auth_rate_window_seconds)) {}

http::Reply AuthService::handle(const http::Request& request, std::string_view path, const http::Client& client) {
  const auto method = request.method();
  // The endpoints that make accounts, send mail or try mailed tokens share one budget per client.
  // Sign-ins and refreshes are counted apart, by account (password_grant, refresh_grant).
  const bool mailing = (path == "signup" && method == bh::verb::post) || (path == "recover" && method == bh::verb::post) ||
                       (path == "verify" && method == bh::verb::get);
  // The budget is spent before the body is read, so malformed sign-ups and recoveries cost as much
  // as good ones.
  if (mailing && !per_client_.try_spend(client.address)) {
    return rate_limited(per_client_.seconds_until_allowed(client.address));
  }
  if (path == "signup" && method == bh::verb::post) return sign_up(request);
  if (path == "token" && method == bh::verb::post) return token(request, client);
  if (path == "logout" && method == bh::verb::post) return logout(request);
  if (path == "recover" && method == bh::verb::post) return recover(request);
  if (path == "verify" && method == bh::verb::get) return verify(request);
  if (path == "user" && method == bh::verb::get) return get_user(request);
  if (path == "user" && method == bh::verb::put) return update_user(request);
  if (path == "settings" && method == bh::verb::get) return settings_document();
  if (path == "health" && method == bh::verb::get) {
    return http::make_response(200, R"({"name":"quorl-auth","description":"local auth service"})");
  }
  // A known path with an unexpected method also ends here and gets 404, not 405.
  return auth_error(404, "not_found", "Not found");
}

// Common route to the database for all handlers. The lambdas passed in hold copies of what they
// need from the request, so they do not depend on the request still existing when they run; keep
// it that way when adding captures.
http::Reply AuthService::queued(db::Share share, http::DatabaseWork work, std::string user) const {
  return http::database_reply(pool_, std::chrono::milliseconds(settings_.pool_wait_ms), share, std::move(work),
                              auth_error(503, "request_timeout", "The service is busy; try again in a moment"), std::move(user));
}

// Runs a statement that yields one text column holding a JSON object, which is why the queries end
// in ::text. The return value is always an object, and callers must look for "error" in it before
// using any other field.
json AuthService::call(db::Connection& conn, const std::string& sql, const std::vector<db::Value>& params) {
  auto outcome = conn.exec(sql, params);
  if (auto* error = std::get_if<db::PgError>(&outcome)) {
    log_line("auth: database error " + error->sqlstate + ": " + error->message);
    if (error->sqlstate == "22021" || error->sqlstate == "22P05") {
      // Text the database cannot hold (a NUL): the input's fault, whichever input it was.
      return {{"error", {{"status", 400}, {"code", "validation_failed"}, {"msg", "Input cannot contain NUL characters"}}}};
    }
    // SQLSTATE class 08 is a lost or failed connection and 57P covers server shutdown and startup,
    // both temporary, hence 503. For example 08006 and 57P01 give 503, while 23505 (unique
    // violation) and 57014 (query cancelled) give 500.
    const unsigned status = error->sqlstate.rfind("08", 0) == 0 || error->sqlstate.rfind("57P", 0) == 0 ? 503 : 500;
    return {{"error", {{"status", status}, {"code", "unexpected_failure"}, {"msg", "Database error"}}}};
  }
  const auto& rows = std::get<db::Rows>(outcome);
  // No row or an SQL null becomes {}, which has no "error" and therefore reads as success to the
  // caller.
  if (rows.rows.empty() || !rows.rows[0][0]) return json::object();
  auto result = parse_bounded_json_or_discarded(*rows.rows[0][0], kStoredJsonDepthLimit);
  if (!result.is_object()) return {{"error", {{"status", 500}, {"code", "unexpected_failure"}, {"msg", "Database error"}}}};
  return result;
}

// Needs a successful result with `user` (including its id), `session_id` and `refresh_token`; at()
// throws if one is missing, so check for "error" before calling.
json AuthService::session_for(const json& result) const {
  // The clock is read once so that iat, exp, amr and expires_at agree. With a lifetime of 3600 and
  // now at 1700000000, exp and expires_at are both 1700003600.
  const auto now = now_seconds();
  const auto expires_at = now + settings_.access_token_seconds;
  const json& user = result.at("user");
  // signed_in_claims and session_of read some of these back on later requests: role must be
  // "authenticated", sub must be a string, and session_id ties the token to its session. Changing
  // them here means changing those checks too.
  const json claims = {
      {"aud", "authenticated"},
      {"exp", expires_at},
      {"iat", now},
      {"iss", public_url_ + "auth/v1"},
      {"sub", user.at("id")},
      {"email", user.value("email", "")},
      {"phone", ""},
      {"app_metadata", user.value("app_metadata", json::object())},
      {"user_metadata", user.value("user_metadata", json::object())},
      {"role", "authenticated"},
      {"aal", "aal1"},
      {"amr", json::array({{{"method", "password"}, {"timestamp", now}}})},
      {"session_id", result.at("session_id")},
      {"is_anonymous", false},
  };
  return {
      {"access_token", sign_jwt(claims, keys_.jwt_secret)},
      {"token_type", "bearer"},
      {"expires_in", settings_.access_token_seconds},
      {"expires_at", expires_at},
      {"refresh_token", result.at("refresh_token")},
      {"user", user},
  };
}

// Mailed links only ever lead back to this application: an address elsewhere, or one that is not
// a plain URL, falls back to the site address, so a crafted request can neither turn the mail
// into a redirect to a stranger nor put text of its choosing into the Location header.
std::string AuthService::safe_redirect(const std::string& requested) const {
  if (auto url = parse_redirect_url(requested)) {
    const auto site = parse_redirect_url(settings_.site_url);
    // The answer is put together from the parsed parts, not from the requested text. An origin
    // passes if the CORS policy allows it or if it equals the site's own; a site address that does
    // not parse merely drops the second way in.
    if (cors_.allows(url->origin) || (site && url->origin == site->origin)) return url->origin + url->path_and_query;
  }
  return settings_.site_url.empty() ? public_url_ : settings_.site_url;
}

// public_url_ must end in a slash, since the path is appended directly. The redirect is encoded so
// that its own separators stay inside the one parameter: an & in it becomes %26 instead of
// starting a new field. `type` is not encoded, and the callers here pass only the literals
// "signup" and "recovery".
std::string AuthService::mail_link(const std::string& token, const std::string& type, const std::string& redirect) const {
  return public_url_ + "auth/v1/verify?token=" + percent_encode(token) + "&type=" + type +
         "&redirect_to=" + percent_encode(redirect);
}

http::Reply AuthService::sign_up(const http::Request& request) {
  const auto body = json_body(request);
  if (!body.value) return body.refusal;
  const auto email = optional_string(*body.value, "email");
  const auto password = optional_string(*body.value, "password");
  if (!email || email->empty()) return auth_error(400, "validation_failed", "To signup, please provide your email");
  if (auto refusal = check_email(*email)) return refusal_response(*refusal);
  // A password is optional here; without one the procedure receives an empty string. The minimum
  // length is handed to the procedure as a parameter along with it.
  if (password) {
    if (auto refusal = check_password(*password)) return refusal_response(*refusal);
  }
  // Metadata that is not an object is replaced by {} instead of being refused.
  const json data = body.value->contains("data") && (*body.value)["data"].is_object() ? (*body.value)["data"] : json::object();
  if (auto refusal = check_user_metadata(data)) return refusal_response(*refusal);
  const std::string redirect = safe_redirect(query_param(request, "redirect_to"));
  return queued(db::Share::anonymous, [this, email = *email, password = password.value_or(""), data = data.dump(),
                                        redirect](db::Connection& conn) -> http::Response {
    auto result = call(conn, "select quorl_auth.sign_up($1, $2, $3::jsonb, $4, $5, $6)::text",
                       {email, password, data, settings_.auto_confirm ? "true" : "false",
                        std::to_string(settings_.min_password_length), std::to_string(kMaxUserMetadataBytes)});
    if (result.contains("error")) return from_error_object(result["error"]);
    // A result without an error can carry a confirmation token, in which case a link is mailed,
    // and separately a session. With a session_id the client gets tokens at once; otherwise it
    // gets only the user record and has no sign-in yet.
    if (result.contains("confirmation_token") && result["confirmation_token"].is_string()) {
      outbox_.send(result["user"].value("email", ""), "signup", "Conferma il tuo indirizzo email",
                   mail_link(result["confirmation_token"], "signup", redirect));
    }
    if (result.contains("session_id")) return http::make_response(200, session_for(result).dump());
    return http::make_response(200, result["user"].dump());
  });
}

http::Reply AuthService::token(const http::Request& request, const http::Client& client) {
  const auto body = json_body(request);
  if (!body.value) return body.refusal;
  // The grant type is read from the query string, while the credentials come from the body.
  const std::string grant = query_param(request, "grant_type");
  if (grant == "password") return password_grant(*body.value, client);
  if (grant == "refresh_token") return refresh_grant(*body.value, client);
  return auth_error(400, "unsupported_grant_type", "unsupported_grant_type");
}

// Failures count against the account they name, and against the client's address only when they
// name no account: guessing one account's password locks out that account alone, and a client
// past its budget of unknown accounts still signs in to the accounts that exist. Known and unknown
// accounts cost the same hashing, so the answer's timing does not tell them apart.
http::Reply AuthService::password_grant(const json& body, const http::Client& client) {
  const auto email = optional_string(body, "email");
  const auto password = optional_string(body, "password");
  if (!email || !password) return auth_error(400, "validation_failed", "missing email or password");
  if (auto refusal = check_email(*email)) return refusal_response(*refusal);
  if (auto refusal = check_password(*password)) return refusal_response(*refusal);
  // An attempt is spent up front, so parallel guesses cannot outrun the count, and given back
  // when it succeeds: only failures count against an account.
  const std::string account = normalized_email(*email);
  // The budget is keyed by the normalized address, and the same string is captured for the refund
  // below; using another spelling there would credit a different entry. With a limit of 5, a
  // successful sign-in goes from 5 left to 4 and back to 5, while a wrong password stays at 4.
  if (!per_email_.try_spend(account)) return rate_limited(per_email_.seconds_until_allowed(account));
  // This only looks at the address budget. It cannot be charged yet, because whether the account
  // exists is known only after the procedure has run.
  const bool address_spent = unknown_per_client_.seconds_until_allowed(client.address) > 0;
  return queued(db::Share::anonymous, [this, email = *email, password = *password, account, address = client.address,
                                       address_spent](db::Connection& conn) {
    auto result = call(conn, "select quorl_auth.password_grant($1, $2, $3)::text",
                       {email, password, address_spent ? "true" : "false"});
    if (result.contains("error")) {
      const bool unknown_account = result["error"].value("unknown_account", false);
      // Refuses if the address had no budget when the request arrived, or if requests running in
      // parallel used up the rest meanwhile. A wrong password for an existing account skips this
      // branch and gets the procedure's own error.
      if (unknown_account && (address_spent || !unknown_per_client_.try_spend(address))) {
        return rate_limited(unknown_per_client_.seconds_until_allowed(address));
      }
      return from_error_object(result["error"]);
    }
    // The error branch above returns before this point, so whatever ends in an error keeps its
    // charge.
    per_email_.refund(account);
    return http::make_response(200, session_for(result).dump());
  });
}

// Refreshes count against the user whose token it is, before the token is used (a refusal after
// the rotation would lose the session); tokens never issued count against the client's address.
http::Reply AuthService::refresh_grant(const json& body, const http::Client& client) {
  const auto refresh = optional_string(body, "refresh_token");
  if (!refresh || refresh->empty()) return auth_error(400, "validation_failed", "refresh_token required");
  if (auto refusal = check_plain_text(*refresh, "refresh_token")) return refusal_response(*refusal);
  return queued(db::Share::signed_in, [this, refresh = *refresh, address = client.address](db::Connection& conn) {
    // This calls exec directly because the answer is a bare user id, which call() would reject as
    // not being a JSON object. If the lookup fails or finds nothing, `user` stays empty and the
    // token is treated as having no known owner.
    const auto owner = conn.exec("select quorl_auth.refresh_token_owner($1)::text", {refresh});
    std::optional<std::string> user;
    if (const auto* rows = std::get_if<db::Rows>(&owner); rows && !rows->rows.empty() && rows->rows[0][0]) user = *rows->rows[0][0];
    if (user && !refreshes_per_user_.try_spend(*user)) return rate_limited(refreshes_per_user_.seconds_until_allowed(*user));
    auto result = call(conn, "select quorl_auth.refresh_grant($1, $2)::text",
                       {refresh, std::to_string(settings_.refresh_reuse_seconds)});
    if (result.contains("error")) {
      // Only tokens without an owner are charged to the address; one with an owner was already
      // charged to its user above. The charge comes after the procedure has refused, so a refresh
      // that succeeds never costs the address anything.
      if (!user && !unknown_per_client_.try_spend(address)) return rate_limited(unknown_per_client_.seconds_until_allowed(address));
      return from_error_object(result["error"]);
    }
    return http::make_response(200, session_for(result).dump());
  });
}

http::Reply AuthService::logout(const http::Request& request) {
  auto check = signed_in_claims(request, keys_);
  if (!check.claims) return check.refusal;
  std::string scope = query_param(request, "scope");
  // Leaving the scope out means "global"; other values go to the procedure after the plain-text
  // check.
  if (scope.empty()) scope = "global";
  if (auto refusal = check_plain_text(scope, "scope")) return refusal_response(*refusal);
  // The id is used twice: in the procedure call through the claims, and as the user whose share of
  // the pool this work counts against.
  const std::string user = check.claims->at("sub").get<std::string>();
  return queued(
      db::Share::signed_in,
      [this, claims = *check.claims, scope](db::Connection& conn) {
        auto result = call(conn, "select quorl_auth.logout($1::uuid, $2::uuid, $3)::text",
                           {claims["sub"].get<std::string>(), session_of(claims), scope});
        if (result.contains("error")) return from_error_object(result["error"]);
        return http::make_response(204, "");
      },
      user);
}

http::Reply AuthService::recover(const http::Request& request) {
  const auto body = json_body(request);
  if (!body.value) return body.refusal;
  const auto email = optional_string(*body.value, "email");
  if (!email || email->empty()) return auth_error(400, "validation_failed", "Password recovery requires an email");
  if (auto refusal = check_email(*email)) return refusal_response(*refusal);
  const std::string redirect = safe_redirect(query_param(request, "redirect_to"));
  return queued(db::Share::anonymous, [this, email = *email, redirect](db::Connection& conn) {
    auto result = call(conn, "select quorl_auth.recover($1, $2)::text", {email, std::to_string(settings_.mail_cooldown_seconds)});
    if (result.contains("error")) return from_error_object(result["error"]);
    // The client gets the same 200 and {} with or without a token in the result, so the answer
    // does not reveal whether a mail went out.
    if (result.contains("recovery_token")) {
      outbox_.send(result.value("email", ""), "recovery", "Reimposta la password",
                   mail_link(result["recovery_token"], "recovery", redirect));
    }
    return http::make_response(200, "{}");
  });
}

// A mailed link lands here and continues to the application with the new sign-in in the URL
// fragment, which never reaches a server.
http::Reply AuthService::verify(const http::Request& request) {
  const std::string type = query_param(request, "type");
  // The address is checked again although mail_link was given a checked one, because the query of
  // a link can be edited before it is opened.
  const std::string redirect = safe_redirect(query_param(request, "redirect_to"));
  const std::string token = query_param(request, "token");
  if (auto refusal = check_plain_text(token, "token")) return refusal_response(*refusal);
  if (auto refusal = check_plain_text(type, "type")) return refusal_response(*refusal);
  return queued(db::Share::anonymous, [this, type, redirect, token](db::Connection& conn) {
    auto result = call(conn, "select quorl_auth.verify($1, $2, $3)::text", {token, type, std::to_string(settings_.mail_link_seconds)});
    std::string fragment;
    // Here a person is following a link in a browser, so a refusal by the procedure is also sent
    // as a redirect, with the error in the fragment for the application to show. Only the
    // plain-text checks above answer with JSON directly.
    if (result.contains("error")) {
      const auto& error = result["error"];
      fragment = "error=access_denied&error_code=" + percent_encode(error.value("code", "")) +
                 "&error_description=" + percent_encode(error.value("msg", ""));
    } else {
      const json session = session_for(result);
      // The access token needs no encoding, since a JWT consists of base64url text and dots. The
      // refresh token and the type are encoded because nothing here guarantees their characters.
      fragment = "access_token=" + session["access_token"].get<std::string>() +
                 "&expires_at=" + std::to_string(session["expires_at"].get<std::int64_t>()) +
                 "&expires_in=" + std::to_string(settings_.access_token_seconds) +
                 "&refresh_token=" + percent_encode(session["refresh_token"].get<std::string>()) +
                 "&token_type=bearer&type=" + percent_encode(type);
    }
    auto response = http::make_response(303, "");
    // A URL can have only one fragment, so one already in the redirect is cut off: a path ending
    // in /reset#top continues as /reset#access_token=... Without a '#', find returns npos and
    // substr keeps the whole address.
    response.set(bh::field::location, redirect.substr(0, redirect.find('#')) + "#" + fragment);
    // The Location header carries live tokens, so caches must not keep this response.
    response.set(bh::field::cache_control, "no-store");
    return response;
  });
}

http::Reply AuthService::get_user(const http::Request& request) {
  auto check = signed_in_claims(request, keys_);
  if (!check.claims) return check.refusal;
  const std::string user = check.claims->at("sub").get<std::string>();
  // The token supplies only the user and session ids; the record itself comes from the procedure,
  // not from the metadata copied into the token when it was signed.
  return queued(
      db::Share::signed_in,
      [this, claims = *check.claims](db::Connection& conn) {
        auto result = call(conn, "select quorl_auth.get_user($1::uuid, $2::uuid)::text",
                           {claims["sub"].get<std::string>(), session_of(claims)});
        if (result.contains("error")) return from_error_object(result["error"]);
        return http::make_response(200, result["user"].dump());
      },
      user);
}

http::Reply AuthService::update_user(const http::Request& request) {
  auto check = signed_in_claims(request, keys_);
  if (!check.claims) return check.refusal;
  const auto body = json_body(request);
  if (!body.value) return body.refusal;
  // The mere presence of either key is refused, even with a null or unchanged value, and before
  // the other fields are looked at.
  if (body.value->contains("email") || body.value->contains("phone")) {
    return auth_error(422, "email_change_not_supported", "Changing the email address is not supported here");
  }
  const auto password = optional_string(*body.value, "password");
  if (password) {
    if (auto refusal = check_password(*password)) return refusal_response(*refusal);
  }
  // Stays null when the body has no "data", which keeps "not sent" apart from an empty object sent
  // on purpose. The password is passed the same way below, as null and not as an empty string.
  // Unlike sign-up, data of any type goes to check_user_metadata here instead of being replaced by
  // {}.
  db::Value data = std::nullopt;
  if (body.value->contains("data")) {
    if (auto refusal = check_user_metadata((*body.value)["data"])) return refusal_response(*refusal);
    data = (*body.value)["data"].dump();
  }
  return queued(db::Share::signed_in, [this, claims = *check.claims, password, data](db::Connection& conn) {
    auto result = call(conn, "select quorl_auth.update_user($1::uuid, $2::uuid, $3, $4::jsonb, $5, $6)::text",
                       {claims["sub"].get<std::string>(), session_of(claims), password ? db::Value(*password) : std::nullopt,
                        data, std::to_string(settings_.min_password_length), std::to_string(kMaxUserMetadataBytes)});
    if (result.contains("error")) return from_error_object(result["error"]);
    return http::make_response(200, result["user"].dump());
  });
}

// Answered without a database connection. Only mailer_autoconfirm follows the configuration; the
// other values are fixed, so a change in what the service supports has to be made here by hand.
http::Response AuthService::settings_document() const {
  const json body = {{"external", {{"email", true}, {"phone", false}}},
                     {"disable_signup", false},
                     {"mailer_autoconfirm", settings_.auto_confirm},
                     {"phone_autoconfirm", false},
                     {"sms_provider", ""},
                     {"saml_enabled", false}};
  return http::make_response(200, body.dump());
}

}  // namespace quorl::cloud
