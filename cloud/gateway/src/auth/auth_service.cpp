#include "auth/auth_service.h"

#include <chrono>
#include <iostream>

#include "auth/jwt.h"
#include "rest/query_parser.h"

namespace quorl::cloud {
namespace {

using nlohmann::json;
namespace bh = http::beast_http;

std::int64_t now_seconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// Errors as the hosted auth server sends them with API version 2024-01-01: the client reads `code`.
http::Response auth_error(unsigned status, const std::string& code, const std::string& msg, json extra = json::object()) {
  json body = {{"code", code}, {"error_code", code}, {"msg", msg}};
  body.update(extra);
  return http::make_response(status, body.dump());
}

http::Response from_error_object(const json& error) {
  json extra = json::object();
  if (error.contains("weak_password")) extra["weak_password"] = error["weak_password"];
  return auth_error(error.value("status", 500), error.value("code", "unexpected_failure"), error.value("msg", ""), extra);
}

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

std::optional<json> json_body(const http::Request& request) {
  if (request.body().empty()) return json::object();
  auto body = json::parse(request.body(), nullptr, false);
  if (body.is_discarded() || !body.is_object()) return std::nullopt;
  return body;
}

std::optional<std::string> optional_string(const json& body, const char* key) {
  const auto it = body.find(key);
  if (it == body.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

std::string origin_of(const std::string& url) {
  const auto scheme_end = url.find("://");
  if (scheme_end == std::string::npos) return {};
  const auto path_start = url.find_first_of("/?#", scheme_end + 3);
  return url.substr(0, path_start);
}

}  // namespace

AuthService::AuthService(const Settings& settings, const Keys& keys, db::Pool& pool, const http::CorsPolicy& cors,
                         std::string public_url)
    : settings_(settings), keys_(keys), pool_(pool), cors_(cors), outbox_(settings.outbox_dir),
      public_url_(std::move(public_url)) {}

http::Response AuthService::handle(const http::Request& request, std::string_view path) {
  const auto method = request.method();
  if (path == "signup" && method == bh::verb::post) return sign_up(request);
  if (path == "token" && method == bh::verb::post) return token(request);
  if (path == "logout" && method == bh::verb::post) return logout(request);
  if (path == "recover" && method == bh::verb::post) return recover(request);
  if (path == "verify" && method == bh::verb::get) return verify(request);
  if (path == "user" && method == bh::verb::get) return get_user(request);
  if (path == "user" && method == bh::verb::put) return update_user(request);
  if (path == "settings" && method == bh::verb::get) return settings_document();
  if (path == "health" && method == bh::verb::get) {
    return http::make_response(200, R"({"name":"quorl-auth","description":"local auth service"})");
  }
  return auth_error(404, "not_found", "Not found");
}

json AuthService::call(const std::string& sql, const std::vector<db::Value>& params) {
  auto lease = pool_.acquire();
  auto outcome = lease->exec(sql, params);
  if (auto* error = std::get_if<db::PgError>(&outcome)) {
    std::cerr << "auth: database error " << error->sqlstate << ": " << error->message << "\n";
    return {{"error", {{"status", 500}, {"code", "unexpected_failure"}, {"msg", "Database error"}}}};
  }
  const auto& rows = std::get<db::Rows>(outcome);
  if (rows.rows.empty() || !rows.rows[0][0]) return json::object();
  return json::parse(*rows.rows[0][0]);
}

json AuthService::session_for(const json& result) const {
  const auto now = now_seconds();
  const auto expires_at = now + settings_.access_token_seconds;
  const json& user = result.at("user");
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

// Mailed links only ever lead back to this application: an address elsewhere falls back to the
// site address, so a crafted request cannot turn the mail into a redirect to a stranger.
std::string AuthService::safe_redirect(const std::string& requested) const {
  if (!requested.empty()) {
    const std::string origin = origin_of(requested);
    if (!origin.empty() && (cors_.allows(origin) || origin == origin_of(settings_.site_url))) return requested;
  }
  return settings_.site_url.empty() ? public_url_ : settings_.site_url;
}

std::string AuthService::mail_link(const std::string& token, const std::string& type, const std::string& redirect) const {
  return public_url_ + "auth/v1/verify?token=" + percent_encode(token) + "&type=" + type +
         "&redirect_to=" + percent_encode(redirect);
}

http::Response AuthService::sign_up(const http::Request& request) {
  const auto body = json_body(request);
  if (!body) return auth_error(400, "bad_json", "Could not parse request body as JSON");
  const auto email = optional_string(*body, "email");
  const auto password = optional_string(*body, "password");
  if (!email || email->empty()) return auth_error(400, "validation_failed", "To signup, please provide your email");
  const json data = body->contains("data") && (*body)["data"].is_object() ? (*body)["data"] : json::object();
  auto result = call("select quorl_auth.sign_up($1, $2, $3::jsonb, $4, $5)::text",
                     {*email, password.value_or(""), data.dump(), settings_.auto_confirm ? "true" : "false",
                      std::to_string(settings_.min_password_length)});
  if (result.contains("error")) return from_error_object(result["error"]);
  if (result.contains("confirmation_token") && result["confirmation_token"].is_string()) {
    const auto redirect = safe_redirect(query_param(request, "redirect_to"));
    outbox_.send(result["user"].value("email", ""), "signup", "Conferma il tuo indirizzo email",
                 mail_link(result["confirmation_token"], "signup", redirect));
  }
  if (result.contains("session_id")) return http::make_response(200, session_for(result).dump());
  return http::make_response(200, result["user"].dump());
}

http::Response AuthService::token(const http::Request& request) {
  const auto body = json_body(request);
  if (!body) return auth_error(400, "bad_json", "Could not parse request body as JSON");
  const std::string grant = query_param(request, "grant_type");
  json result;
  if (grant == "password") {
    const auto email = optional_string(*body, "email");
    const auto password = optional_string(*body, "password");
    if (!email || !password) return auth_error(400, "validation_failed", "missing email or password");
    result = call("select quorl_auth.password_grant($1, $2)::text", {*email, *password});
  } else if (grant == "refresh_token") {
    const auto refresh = optional_string(*body, "refresh_token");
    if (!refresh || refresh->empty()) return auth_error(400, "validation_failed", "refresh_token required");
    result = call("select quorl_auth.refresh_grant($1, $2)::text", {*refresh, std::to_string(settings_.refresh_reuse_seconds)});
  } else {
    return auth_error(400, "unsupported_grant_type", "unsupported_grant_type");
  }
  if (result.contains("error")) return from_error_object(result["error"]);
  return http::make_response(200, session_for(result).dump());
}

namespace {

struct TokenCheck {
  std::optional<json> claims;
  http::Response refusal;
};

TokenCheck signed_in_claims(const http::Request& request, const Keys& keys) {
  const std::string token = bearer_token(http::header(request, "Authorization"));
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
  if (claims.value("role", "") != "authenticated" || !claims.contains("sub") || !claims["sub"].is_string()) {
    return {std::nullopt, auth_error(403, "bad_jwt", "invalid claim: missing sub claim")};
  }
  return {claims, {}};
}

db::Value session_of(const json& claims) {
  if (claims.contains("session_id") && claims["session_id"].is_string()) return claims["session_id"].get<std::string>();
  return std::nullopt;
}

}  // namespace

http::Response AuthService::logout(const http::Request& request) {
  auto check = signed_in_claims(request, keys_);
  if (!check.claims) return check.refusal;
  std::string scope = query_param(request, "scope");
  if (scope.empty()) scope = "global";
  auto result = call("select quorl_auth.logout($1::uuid, $2::uuid, $3)::text",
                     {(*check.claims)["sub"].get<std::string>(), session_of(*check.claims), scope});
  if (result.contains("error")) return from_error_object(result["error"]);
  return http::make_response(204, "");
}

http::Response AuthService::recover(const http::Request& request) {
  const auto body = json_body(request);
  if (!body) return auth_error(400, "bad_json", "Could not parse request body as JSON");
  const auto email = optional_string(*body, "email");
  if (!email || email->empty()) return auth_error(400, "validation_failed", "Password recovery requires an email");
  auto result = call("select quorl_auth.recover($1, $2)::text", {*email, std::to_string(settings_.mail_cooldown_seconds)});
  if (result.contains("error")) return from_error_object(result["error"]);
  if (result.contains("recovery_token")) {
    const auto redirect = safe_redirect(query_param(request, "redirect_to"));
    outbox_.send(result.value("email", ""), "recovery", "Reimposta la password",
                 mail_link(result["recovery_token"], "recovery", redirect));
  }
  return http::make_response(200, "{}");
}

// A mailed link lands here and continues to the application with the new sign-in in the URL
// fragment, which never reaches a server.
http::Response AuthService::verify(const http::Request& request) {
  const std::string type = query_param(request, "type");
  const std::string redirect = safe_redirect(query_param(request, "redirect_to"));
  auto result = call("select quorl_auth.verify($1, $2, $3)::text",
                     {query_param(request, "token"), type, std::to_string(settings_.mail_link_seconds)});
  std::string fragment;
  if (result.contains("error")) {
    const auto& error = result["error"];
    fragment = "error=access_denied&error_code=" + percent_encode(error.value("code", "")) +
               "&error_description=" + percent_encode(error.value("msg", ""));
  } else {
    const json session = session_for(result);
    fragment = "access_token=" + session["access_token"].get<std::string>() +
               "&expires_at=" + std::to_string(session["expires_at"].get<std::int64_t>()) +
               "&expires_in=" + std::to_string(settings_.access_token_seconds) +
               "&refresh_token=" + percent_encode(session["refresh_token"].get<std::string>()) +
               "&token_type=bearer&type=" + percent_encode(type);
  }
  auto response = http::make_response(303, "");
  response.set(bh::field::location, redirect.substr(0, redirect.find('#')) + "#" + fragment);
  response.set(bh::field::cache_control, "no-store");
  return response;
}

http::Response AuthService::get_user(const http::Request& request) {
  auto check = signed_in_claims(request, keys_);
  if (!check.claims) return check.refusal;
  auto result = call("select quorl_auth.get_user($1::uuid, $2::uuid)::text",
                     {(*check.claims)["sub"].get<std::string>(), session_of(*check.claims)});
  if (result.contains("error")) return from_error_object(result["error"]);
  return http::make_response(200, result["user"].dump());
}

http::Response AuthService::update_user(const http::Request& request) {
  auto check = signed_in_claims(request, keys_);
  if (!check.claims) return check.refusal;
  const auto body = json_body(request);
  if (!body) return auth_error(400, "bad_json", "Could not parse request body as JSON");
  if (body->contains("email") || body->contains("phone")) {
    return auth_error(422, "email_change_not_supported", "Changing the email address is not supported here");
  }
  const auto password = optional_string(*body, "password");
  db::Value data = std::nullopt;
  if (body->contains("data")) data = (*body)["data"].dump();
  auto result = call("select quorl_auth.update_user($1::uuid, $2::uuid, $3, $4::jsonb, $5)::text",
                     {(*check.claims)["sub"].get<std::string>(), session_of(*check.claims),
                      password ? db::Value(*password) : std::nullopt, data,
                      std::to_string(settings_.min_password_length)});
  if (result.contains("error")) return from_error_object(result["error"]);
  return http::make_response(200, result["user"].dump());
}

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
