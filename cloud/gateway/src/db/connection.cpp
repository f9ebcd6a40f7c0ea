#include "db/connection.h"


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
  if (PQstatus(conn_) == CONNECTION_OK) return;
  PQreset(conn_);
  // A new session knows none of the old one's prepared statements.
  prepared_.clear();
}

namespace {

// Enough for every statement shape a client sends in practice; past it the connection starts over.
constexpr std::size_t kMaxPrepared = 500;

std::vector<const char*> c_values(const std::vector<Value>& params) {
  std::vector<const char*> values;
  values.reserve(params.size());
  for (const auto& p : params) values.push_back(p ? p->c_str() : nullptr);
  return values;
}

}  // namespace

void Connection::forget_prepared() {
  PQclear(PQexec(conn_, "deallocate all"));
  prepared_.clear();
}

Outcome Connection::exec(const std::string& sql, const std::vector<Value>& params) {
  return std::move(exec_pipelined({{sql, params}}).front());
}

std::vector<Outcome> Connection::exec_pipelined(const std::vector<Step>& steps) {
  std::vector<Outcome> outcomes;
  outcomes.reserve(steps.size());
  // libpq takes values as C strings, so a NUL would silently cut the value short there: a password
  // "abc\0xyz" would be checked as "abc". PostgreSQL text cannot hold NUL anyway.
  for (const auto& step : steps) {
    for (const auto& param : step.params) {
      if (param && param->find('\0') != std::string::npos) {
        return std::vector<Outcome>(steps.size(), PgError{"22021", "text values cannot contain NUL characters", "", ""});
      }
    }
  }
  const PgError broken{"08006", "lost the connection to the database", "", ""};
  if (prepared_.size() + steps.size() > kMaxPrepared) forget_prepared();
  if (!PQenterPipelineMode(conn_)) return std::vector<Outcome>(steps.size(), broken);
  // The name each step runs under; a step whose text is new here is prepared in the same trip.
  std::vector<std::string> names(steps.size());
  std::vector<bool> preparing(steps.size(), false);
  bool sent = true;
  for (std::size_t i = 0; i < steps.size() && sent; ++i) {
    const auto& step = steps[i];
    const int count = static_cast<int>(step.params.size());
    if (const auto known = prepared_.find(step.sql); known != prepared_.end()) {
      names[i] = known->second;
    } else {
      names[i] = "quorl_" + std::to_string(++statements_named_);
      preparing[i] = true;
      sent = PQsendPrepare(conn_, names[i].c_str(), step.sql.c_str(), count, nullptr);
    }
    const auto values = c_values(step.params);
    sent = sent && PQsendQueryPrepared(conn_, names[i].c_str(), count, values.data(), nullptr, nullptr, 0);
  }
  sent = sent && PQpipelineSync(conn_);
  auto next_result = [&]() -> PGresult* {
    PGresult* result = sent ? PQgetResult(conn_) : nullptr;
    // Each pipelined message's results end with a null.
    if (result) {
      while (PGresult* rest = PQgetResult(conn_)) PQclear(rest);
    }
    return result;
  };
  for (std::size_t i = 0; i < steps.size(); ++i) {
    std::optional<Outcome> failed_prepare;
    if (preparing[i]) {
      PGresult* prepared = next_result();
      if (prepared && PQresultStatus(prepared) == PGRES_COMMAND_OK) {
        prepared_.emplace(steps[i].sql, names[i]);
        PQclear(prepared);
      } else if (prepared && PQresultStatus(prepared) != PGRES_PIPELINE_ABORTED) {
        // The statement itself is faulty: that is the step's answer, not the skipped run after it.
        failed_prepare = take_result(prepared);
      } else if (prepared) {
        PQclear(prepared);
      }
    }
    PGresult* result = next_result();
    if (failed_prepare) {
      PQclear(result);
      outcomes.push_back(std::move(*failed_prepare));
    } else if (!result) {
      outcomes.emplace_back(broken);
    } else if (PQresultStatus(result) == PGRES_PIPELINE_ABORTED) {
      PQclear(result);
      outcomes.emplace_back(PgError{"25P02", "skipped after an earlier error", "", ""});
    } else {
      outcomes.push_back(take_result(result));
    }
  }
  // The sync marker, then back to one statement at a time.
  while (PGresult* rest = sent ? PQgetResult(conn_) : nullptr) {
    const bool sync = PQresultStatus(rest) == PGRES_PIPELINE_SYNC;
    PQclear(rest);
    if (sync) break;
  }
  if (!PQexitPipelineMode(conn_)) {
    // Answers still owed from a broken exchange: start the session over rather than misread them.
    PQreset(conn_);
    prepared_.clear();
  }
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

}  // namespace quorl::cloud::db
