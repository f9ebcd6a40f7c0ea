/*
 * Finds the signed-in user behind a request and runs that user's SQL in one transaction, turning
 * database errors into ready HTTP refusals. Steps go through run, and commit comes last.
 */
#include "caller_work.h"

#include "answers.h"

namespace quorl::cloud::files {

std::optional<db::Caller> signed_in_caller(const http::Request& request, const Keys& keys) {
  const auto resolved = resolve_caller(keys.publishable, http::header(request, "Authorization"), keys, now_seconds());
  // A failed resolution and a caller who is not signed in look the same to the code calling this.
  if (resolved.problem != CallerProblem::none || !resolved.signed_in) return std::nullopt;
  return resolved.caller;
}

std::variant<db::Rows, http::Response> CallerWork::run(const std::string& sql, const std::vector<db::Value>& params) {
  // If the transaction did not start, each step answers with that same refusal and its SQL is not
  // sent.
  if (transaction_.start_error()) return database_refusal(*transaction_.start_error());
  auto outcome = transaction_.exec(sql, params);
  if (auto* error = std::get_if<db::PgError>(&outcome)) return database_refusal(*error);
  return std::get<db::Rows>(std::move(outcome));
}

std::optional<http::Response> CallerWork::commit() {
  if (auto error = transaction_.commit()) return database_refusal(*error);
  return std::nullopt;
}

}  // namespace quorl::cloud::files
