#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "db/connection.h"

namespace quorl::cloud::db {

// Who a request runs as: the database role and the token's claims that policies read.
struct Caller {
  std::string role = "anon";
  nlohmann::json claims = nlohmann::json::object();

  // The signed-in user's id, whose share of the pool the request counts against; empty otherwise.
  std::string user() const {
    const auto sub = claims.find("sub");
    return role == "authenticated" && sub != claims.end() && sub->is_string() ? sub->get<std::string>() : std::string();
  }
};

// One request's transaction, run as the caller: row-level security and the auth.* helpers see
// exactly the caller's role and claims. Rolled back unless committed.
class Transaction {
 public:
  Transaction(Connection& conn, const Caller& caller, bool read_only, int statement_timeout_ms);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

  // Set when BEGIN or the role switch failed; then nothing else may run.
  const std::optional<PgError>& start_error() const { return start_error_; }
  Outcome exec(const std::string& sql, const std::vector<Value>& params = {});
  std::optional<PgError> commit();

 private:
  Connection& conn_;
  bool open_ = false;
  std::optional<PgError> start_error_;
};

// A read in one round trip: BEGIN READ ONLY, the caller's role and claims, the statement, COMMIT.
Outcome read_as(Connection& conn, const Caller& caller, int statement_timeout_ms, const std::string& sql,
                const std::vector<Value>& params);
// The same from a coroutine, without blocking its thread.
boost::asio::awaitable<Outcome> read_as_async(Connection& conn, const Caller& caller, int statement_timeout_ms,
                                              const std::string& sql, const std::vector<Value>& params);

}  // namespace quorl::cloud::db
