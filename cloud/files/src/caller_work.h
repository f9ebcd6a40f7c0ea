#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "auth/caller.h"
#include "db/connection.h"
#include "db/transaction.h"
#include "http/message.h"

namespace quorl::cloud::files {

// The signed-in user a request comes from. Calls carry a user's bearer token and no API key: the
// caller is resolved as if the page's key had come with them, and only a user's token is accepted.
std::optional<db::Caller> signed_in_caller(const http::Request& request, const Keys& keys);

// One request's work in the database, as its caller, in one transaction: each step answers rows
// or the refusal to send.
class CallerWork {
 public:
  CallerWork(db::Connection& connection, const db::Caller& caller, int statement_timeout_ms)
      : transaction_(connection, caller, false, statement_timeout_ms) {}

  std::variant<db::Rows, http::Response> run(const std::string& sql, const std::vector<db::Value>& params);
  std::optional<http::Response> commit();

 private:
  db::Transaction transaction_;
};

}  // namespace quorl::cloud::files
