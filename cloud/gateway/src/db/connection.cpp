#include "db/connection.h"

#include <condition_variable>
#include <deque>
#include <mutex>

namespace quorl::cloud::db {
namespace {

std::string field(const PGresult* result, int code) {
  const char* value = PQresultErrorField(result, code);
  return value ? value : "";
}

}  // namespace

Connection::Connection(const std::string& conninfo) : conn_(PQconnectdb(conninfo.c_str())) {}

Connection::~Connection() { PQfinish(conn_); }

bool Connection::healthy() const { return conn_ && PQstatus(conn_) == CONNECTION_OK; }

std::string Connection::last_error() const { return conn_ ? PQerrorMessage(conn_) : "no connection"; }

void Connection::reset_if_broken() {
  if (PQstatus(conn_) != CONNECTION_OK) PQreset(conn_);
}

namespace {

std::vector<const char*> c_values(const std::vector<Value>& params) {
  std::vector<const char*> values;
  values.reserve(params.size());
  for (const auto& p : params) values.push_back(p ? p->c_str() : nullptr);
  return values;
}

}  // namespace

Outcome Connection::exec(const std::string& sql, const std::vector<Value>& params) {
  const auto values = c_values(params);
  return take_result(PQexecParams(conn_, sql.c_str(), static_cast<int>(values.size()), nullptr, values.data(), nullptr,
                                  nullptr, 0));
}

std::vector<Outcome> Connection::exec_pipelined(const std::vector<Step>& steps) {
  std::vector<Outcome> outcomes;
  const PgError broken{"08006", "lost the connection to the database", "", ""};
  if (!PQenterPipelineMode(conn_)) return std::vector<Outcome>(steps.size(), broken);
  bool sent = true;
  for (const auto& step : steps) {
    const auto values = c_values(step.params);
    sent = sent && PQsendQueryParams(conn_, step.sql.c_str(), static_cast<int>(values.size()), nullptr, values.data(),
                                     nullptr, nullptr, 0);
  }
  sent = sent && PQpipelineSync(conn_);
  for (std::size_t i = 0; i < steps.size(); ++i) {
    PGresult* result = sent ? PQgetResult(conn_) : nullptr;
    if (!result) {
      outcomes.emplace_back(broken);
      continue;
    }
    if (PQresultStatus(result) == PGRES_PIPELINE_ABORTED) {
      PQclear(result);
      outcomes.emplace_back(PgError{"25P02", "skipped after an earlier error", "", ""});
    } else {
      outcomes.push_back(take_result(result));
    }
    // Each statement's results end with a null.
    while (PGresult* rest = PQgetResult(conn_)) PQclear(rest);
  }
  // The sync marker, then back to one statement at a time.
  while (PGresult* rest = PQgetResult(conn_)) {
    const bool sync = PQresultStatus(rest) == PGRES_PIPELINE_SYNC;
    PQclear(rest);
    if (sync) break;
  }
  PQexitPipelineMode(conn_);
  return outcomes;
}

Outcome Connection::take_result(PGresult* result) {
  const auto status = PQresultStatus(result);
  if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
    PgError error{field(result, PG_DIAG_SQLSTATE), field(result, PG_DIAG_MESSAGE_PRIMARY),
                  field(result, PG_DIAG_MESSAGE_DETAIL), field(result, PG_DIAG_MESSAGE_HINT)};
    if (error.sqlstate.empty()) {
      // No answer from the server at all: the link itself failed.
      error.sqlstate = "08006";
      error.message = "lost the connection to the database";
    }
    PQclear(result);
    return error;
  }
  Rows rows;
  const int row_count = PQntuples(result);
  const int column_count = PQnfields(result);
  rows.rows.reserve(row_count);
  for (int r = 0; r < row_count; ++r) {
    std::vector<Value> row;
    row.reserve(column_count);
    for (int c = 0; c < column_count; ++c) {
      if (PQgetisnull(result, r, c)) row.emplace_back(std::nullopt);
      else row.emplace_back(std::string(PQgetvalue(result, r, c), PQgetlength(result, r, c)));
    }
    rows.rows.push_back(std::move(row));
  }
  const char* affected = PQcmdTuples(result);
  rows.affected = affected && *affected ? std::atoll(affected) : 0;
  PQclear(result);
  return rows;
}

struct Pool::State {
  std::mutex mutex;
  std::condition_variable available;
  std::deque<std::unique_ptr<Connection>> idle;
};

Pool::Pool(std::string conninfo, int size) : conninfo_(std::move(conninfo)), state_(std::make_unique<State>()) {
  for (int i = 0; i < size; ++i) state_->idle.push_back(std::make_unique<Connection>(conninfo_));
}

Pool::~Pool() = default;

Pool::Lease Pool::acquire() {
  std::unique_lock lock(state_->mutex);
  state_->available.wait(lock, [&] { return !state_->idle.empty(); });
  auto conn = std::move(state_->idle.front());
  state_->idle.pop_front();
  lock.unlock();
  conn->reset_if_broken();
  return Lease(*this, std::move(conn));
}

void Pool::release(std::unique_ptr<Connection> conn) {
  {
    std::lock_guard lock(state_->mutex);
    state_->idle.push_back(std::move(conn));
  }
  state_->available.notify_one();
}

Pool::Lease::~Lease() {
  if (conn_) pool_->release(std::move(conn_));
}

}  // namespace quorl::cloud::db
