/*
 * Turns request errors and PostgreSQL errors into HTTP responses that share one JSON body of code,
 * details, hint and message. A request error brings its own status, while a database error gets
 * one from its SQLSTATE and from whether the caller is signed in. Both paths end in the same
 * rendering step, so the body shape and the 401 header are decided in one place.
 */
#include "rest/errors.h"

#include <nlohmann/json.hpp>

#include "core/bounded_json.h"

namespace quorl::cloud::rest {
namespace {

bool starts_with(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

nlohmann::ordered_json nullable(const std::string& text) {
  // An empty string becomes JSON null, so the key stays in the body even when there is nothing to
  // say.
  return text.empty() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(text);
}

http::Response render(unsigned status, const std::string& code, const std::string& message, const std::string& details,
                      const std::string& hint) {
  nlohmann::ordered_json body = {
      {"code", code}, {"details", nullable(details)}, {"hint", nullable(hint)}, {"message", message}};
  auto response = http::make_response(status, dump_lenient(body));
  // HTTP requires a 401 to name an authentication scheme.
  if (status == 401) response.set(http::beast_http::field::www_authenticate, "Bearer");
  return response;
}

}  // namespace

unsigned status_for_sqlstate(const std::string& code, bool authenticated) {
  // Exact codes are tested before the two-character classes, and the order matters: 25006 gives
  // 405 although class 25 gives 500 below, and P0001 gives 400 although class P0 gives 500.
  if (code == "42501") return authenticated ? 403 : 401;
  if (code == "23503" || code == "23505") return 409;
  if (code == "25006") return 405;
  if (code == "42883" || code == "42P01") return 404;
  if (code == "P0001") return 400;
  if (code == "57014") return 500;
  if (starts_with(code, "08") || starts_with(code, "53")) return 503;
  if (starts_with(code, "0L") || starts_with(code, "0P") || starts_with(code, "28")) return 403;
  if (starts_with(code, "09") || starts_with(code, "25") || starts_with(code, "2D") || starts_with(code, "2F") ||
      starts_with(code, "38") || starts_with(code, "39") || starts_with(code, "3B") || starts_with(code, "40") ||
      starts_with(code, "54") || starts_with(code, "55") || starts_with(code, "57") || starts_with(code, "58") ||
      starts_with(code, "F0") || starts_with(code, "HV") || starts_with(code, "P0") || starts_with(code, "XX")) {
    return 500;
  }
  // Whatever matched nothing above, an empty code included, counts as the client's error.
  return 400;
}

http::Response error_response(const RequestError& error) {
  return render(static_cast<unsigned>(error.status), error.code, error.message, error.details, error.hint);
}

http::Response error_response(const db::PgError& error, bool authenticated) {
  return render(status_for_sqlstate(error.sqlstate, authenticated), error.sqlstate, error.message, error.detail,
                error.hint);
}

}  // namespace quorl::cloud::rest
