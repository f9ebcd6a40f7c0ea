#include "db/transaction.h"

namespace quorl::cloud::db {

namespace {

#define QUORL_CONFIGURE_CALLER                                                                      \
  "select set_config('role', $1, true), set_config('request.jwt.claims', $2, true), "               \
  "set_config('request.jwt.claim.sub', $3, true), set_config('request.jwt.claim.role', $1, true), " \
  "set_config('statement_timeout', $4, true), set_config('search_path', 'public', true)"

constexpr const char* kConfigureCaller = QUORL_CONFIGURE_CALLER;
// The same for a read: its transaction is also made read-only before the statement runs.
constexpr const char* kConfigureReader = QUORL_CONFIGURE_CALLER ", set_config('transaction_read_only', 'on', true)";
#undef QUORL_CONFIGURE_CALLER

std::vector<Value> caller_params(const Caller& caller, int statement_timeout_ms) {
  const auto sub = caller.claims.contains("sub") && caller.claims["sub"].is_string()
                       ? caller.claims["sub"].get<std::string>()
                       : std::string();
  return {caller.role, caller.claims.dump(), sub, std::to_string(statement_timeout_ms)};
}

}  // namespace

Outcome read_as(Connection& conn, const Caller& caller, int statement_timeout_ms, const std::string& sql,
                const std::vector<Value>& params) {
  // No BEGIN or COMMIT: the two steps share the pipeline's implicit transaction, which ends with
  // it, so the caller's settings (all local to the transaction) cover the read and nothing after.
  auto outcomes = conn.exec_pipelined({{kConfigureReader, caller_params(caller, statement_timeout_ms)}, {sql, params}});
  if (PQtransactionStatus(conn.raw()) != PQTRANS_IDLE) {
    // Never hand on a connection still inside a transaction, whatever went wrong.
    conn.exec("rollback");
    conn.reset_if_broken();
  }
  if (auto* error = std::get_if<PgError>(&outcomes[0])) return *error;
  return std::move(outcomes[1]);
}

boost::asio::awaitable<Outcome> read_as_async(Connection& conn, const Caller& caller, int statement_timeout_ms,
                                              const std::string& sql, const std::vector<Value>& params) {
  const auto configure = caller_params(caller, statement_timeout_ms);  // seen by the steps, so held here
  const std::vector<Connection::Step> steps = {{kConfigureReader, configure}, {sql, params}};
  auto outcomes = co_await conn.exec_pipelined_async(steps);
  if (PQtransactionStatus(conn.raw()) != PQTRANS_IDLE) {
    const std::vector<Connection::Step> rollback = {{"rollback", {}}};
    co_await conn.exec_pipelined_async(rollback);
    conn.reset_if_broken();
  }
  if (auto* error = std::get_if<PgError>(&outcomes[0])) co_return *error;
  co_return std::move(outcomes[1]);
}

Transaction::Transaction(Connection& conn, const Caller& caller, bool read_only, int statement_timeout_ms)
    : conn_(conn) {
  auto begun = conn_.exec(read_only ? "begin isolation level read committed read only" : "begin");
  if (auto* e = std::get_if<PgError>(&begun)) {
    start_error_ = *e;
    return;
  }
  open_ = true;
  auto configured = conn_.exec(kConfigureCaller, caller_params(caller, statement_timeout_ms));
  if (auto* e = std::get_if<PgError>(&configured)) start_error_ = *e;
}

Transaction::~Transaction() {
  if (open_) {
    conn_.exec("rollback");
    conn_.reset_if_broken();
  }
}

Outcome Transaction::exec(const std::string& sql, const std::vector<Value>& params) { return conn_.exec(sql, params); }

std::optional<PgError> Transaction::commit() {
  open_ = false;
  auto done = conn_.exec("commit");
  if (auto* e = std::get_if<PgError>(&done)) {
    conn_.reset_if_broken();
    return *e;
  }
  return std::nullopt;
}

}  // namespace quorl::cloud::db
