/*
 * Builds the JSON answers of the service and turns database errors into HTTP refusals. A database
 * error is matched first by the prefix of its message and then by its SQLSTATE, and each path ends
 * in error_answer, so refusals share one shape. The functions keep no state between calls.
 */
#include "answers.h"

#include <chrono>
#include <iostream>

#include <nlohmann/json.hpp>

#include "messages.h"

namespace quorl::cloud::files {
namespace {

struct Prefix {
  std::string_view text;
  unsigned status;
};

// Longest first: the terms refusal is an UNSUPPORTED_SCHEMA message of its own.
constexpr Prefix kPrefixes[] = {
    {"UNSUPPORTED_SCHEMA: TERMS_REQUIRED — ", 403},
    {"UNSUPPORTED_SCHEMA:", 400},
    {"AUTH:", 401},
    {"FORBIDDEN:", 403},
    {"NOT_FOUND:", 404},
    {"CONFLICT:", 409},
    {"TOO_LARGE:", 413},
};

// Strips spaces only, not tabs or line breaks. The result is a view into the given text and must
// not outlive it.
std::string_view trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

}  // namespace

http::Response error_answer(unsigned status, std::string_view message) {
  return http::make_response(status, nlohmann::json{{"error", message}}.dump());
}

http::Response json_answer(const nlohmann::json& body) { return http::make_response(200, body.dump()); }

std::optional<std::string> text_member(const nlohmann::json& body, const char* name) {
  const auto it = body.find(name);
  // find also gives end() when the body is not an object, so an array or a number yields nothing
  // instead of an exception.
  if (it == body.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

http::Response database_refusal(const db::PgError& error) {
  for (const auto& prefix : kPrefixes) {
    // rfind from position 0 tests only the start of the message, and the first match in the table
    // wins. "NOT_FOUND: no such file" becomes status 404 with "no such file".
    if (error.message.rfind(prefix.text, 0) == 0) {
      return error_answer(prefix.status, trimmed(std::string_view(error.message).substr(prefix.text.size())));
    }
  }
  // Our own procedures word their refusals of bad input; PostgreSQL's words are not shown.
  if (error.sqlstate == "22023") return error_answer(400, error.message);
  // Covers the rest of class 22, PostgreSQL's data exceptions, such as 22P02. It must stay after
  // the 22023 test, whose code it would match too.
  if (error.sqlstate.rfind("22", 0) == 0) return error_answer(400, messages::kBadRequest);
  if (error.sqlstate == "42501") return error_answer(403, messages::kNoPermission);
  // The details go to the log, while the client gets only the fixed text.
  std::cerr << "quorl-files: database error " << error.sqlstate << ": " << error.message << "\n";
  return error_answer(500, messages::kUnexpected);
}

std::int64_t now_seconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

}  // namespace quorl::cloud::files
