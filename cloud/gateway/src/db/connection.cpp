#include "db/connection.h"

#include <poll.h>

#include <boost/asio/posix/stream_descriptor.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>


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

std::vector<const char*> c_values(std::span<const Value> params) {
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

namespace {

const PgError kBroken{"08006", "lost the connection to the database", "", ""};

// libpq takes values as C strings, so a NUL would silently cut a value short there: a password
// "abc\0xyz" would be checked as "abc". PostgreSQL text cannot hold NUL anyway.
bool has_nul(const std::vector<Connection::Step>& steps) {
  for (const auto& step : steps) {
    for (const auto& param : step.params) {
      if (param && param->find('\0') != std::string::npos) return true;
    }
  }
  return false;
}

}  // namespace

// One pipelined exchange, its answers collected as they arrive. Each command's results end with
// a null; the exchange ends with the sync marker.
struct Connection::Exchange {
  explicit Exchange(const std::vector<Step>& s)
      : steps(s), names(s.size()), preparing(s.size(), false), failed_prepare(s.size()) {}
  const std::vector<Step>& steps;
  std::vector<std::string> names;  // the prepared statement each step runs as
  std::vector<bool> preparing;     // the step's text is new here and prepared in the same trip
  std::vector<std::optional<Outcome>> failed_prepare;
  std::vector<Outcome> outcomes;
  std::size_t step = 0;
  bool on_prepare = false;    // the next answer is the prepare of `step`, not its run
  PGresult* first = nullptr;  // the current command's result while its closing null is awaited
  bool at_sync = false;
  bool done = false;
};

bool Connection::begin(Exchange& exchange) {
  const auto& steps = exchange.steps;
  if (prepared_.size() + steps.size() > kMaxPrepared) forget_prepared();
  if (!PQenterPipelineMode(conn_)) return false;
  bool sent = true;
  for (std::size_t i = 0; i < steps.size() && sent; ++i) {
    const auto& step = steps[i];
    const int count = static_cast<int>(step.params.size());
    if (const auto known = prepared_.find(step.sql); known != prepared_.end()) {
      exchange.names[i] = known->second;
    } else {
      exchange.names[i] = "quorl_" + std::to_string(++statements_named_);
      exchange.preparing[i] = true;
      sent = PQsendPrepare(conn_, exchange.names[i].c_str(), step.sql.c_str(), count, nullptr);
    }
    const auto values = c_values(step.params);
    sent = sent && PQsendQueryPrepared(conn_, exchange.names[i].c_str(), count, values.data(), nullptr, nullptr, 0);
  }
  sent = sent && PQpipelineSync(conn_);
  exchange.on_prepare = !steps.empty() && exchange.preparing[0];
  exchange.at_sync = steps.empty();
  return sent;
}

void Connection::answer(Exchange& exchange, PGresult* result) {
  const std::size_t i = exchange.step;
  if (exchange.on_prepare) {
    exchange.on_prepare = false;
    if (result && PQresultStatus(result) == PGRES_COMMAND_OK) {
      prepared_.emplace(exchange.steps[i].sql, exchange.names[i]);
      PQclear(result);
    } else if (result && PQresultStatus(result) != PGRES_PIPELINE_ABORTED) {
      // The statement itself is faulty: that is the step's answer, not the skipped run after it.
      exchange.failed_prepare[i] = take_result(result);
    } else if (result) {
      PQclear(result);
    }
    return;
  }
  if (exchange.failed_prepare[i]) {
    PQclear(result);
    exchange.outcomes.push_back(std::move(*exchange.failed_prepare[i]));
  } else if (!result) {
    exchange.outcomes.emplace_back(kBroken);
  } else if (PQresultStatus(result) == PGRES_PIPELINE_ABORTED) {
    PQclear(result);
    exchange.outcomes.emplace_back(PgError{"25P02", "skipped after an earlier error", "", ""});
  } else {
    exchange.outcomes.push_back(take_result(result));
  }
  ++exchange.step;
  exchange.at_sync = exchange.step == exchange.steps.size();
  exchange.on_prepare = !exchange.at_sync && exchange.preparing[exchange.step];
}

bool Connection::collect(Exchange& exchange) {
  while (!exchange.done) {
    if (PQisBusy(conn_)) return false;
    PGresult* result = PQgetResult(conn_);
    if (exchange.at_sync) {
      const bool sync = !result || PQresultStatus(result) == PGRES_PIPELINE_SYNC;
      PQclear(result);
      exchange.done = sync;
    } else if (exchange.first) {
      if (result) {
        PQclear(result);
      } else {
        answer(exchange, exchange.first);
        exchange.first = nullptr;
      }
    } else if (!result) {
      answer(exchange, nullptr);  // no result at all: the link failed
    } else {
      exchange.first = result;
    }
  }
  return true;
}

void Connection::abandon(Exchange& exchange) {
  PQclear(exchange.first);
  exchange.first = nullptr;
  exchange.outcomes.resize(exchange.steps.size(), kBroken);
  exchange.done = true;
}

std::vector<Outcome> Connection::end(Exchange& exchange) {
  if (!PQexitPipelineMode(conn_)) {
    // Answers still owed from a broken exchange: start the session over rather than misread them.
    PQreset(conn_);
    prepared_.clear();
  }
  return std::move(exchange.outcomes);
}

std::vector<Outcome> Connection::exec_pipelined(const std::vector<Step>& steps) {
  if (has_nul(steps)) return std::vector<Outcome>(steps.size(), PgError{"22021", "text values cannot contain NUL characters", "", ""});
  Exchange exchange(steps);
  if (!begin(exchange)) {
    abandon(exchange);
  } else {
    while (!collect(exchange)) {
      pollfd readable{PQsocket(conn_), POLLIN, 0};
      ::poll(&readable, 1, -1);
      if (!PQconsumeInput(conn_)) abandon(exchange);
    }
  }
  return end(exchange);
}

namespace {

// The connection's socket watched by the coroutine's executor for one wait; libpq keeps owning it.
boost::asio::awaitable<void> socket_ready(PGconn* conn, bool for_writing) {
  const auto executor = co_await boost::asio::this_coro::executor;
  struct Borrowed {
    boost::asio::posix::stream_descriptor descriptor;
    ~Borrowed() { descriptor.release(); }
  } borrowed{boost::asio::posix::stream_descriptor(executor, PQsocket(conn))};
  boost::system::error_code ignored;
  co_await borrowed.descriptor.async_wait(
      for_writing ? boost::asio::posix::descriptor_base::wait_write : boost::asio::posix::descriptor_base::wait_read,
      boost::asio::redirect_error(boost::asio::use_awaitable, ignored));
}

}  // namespace

boost::asio::awaitable<std::vector<Outcome>> Connection::exec_pipelined_async(const std::vector<Step>& steps) {
  if (has_nul(steps)) co_return std::vector<Outcome>(steps.size(), PgError{"22021", "text values cannot contain NUL characters", "", ""});
  Exchange exchange(steps);
  PQsetnonblocking(conn_, 1);
  bool sent = begin(exchange);
  // Everything queued goes out before the answers are awaited.
  while (sent) {
    const int flushed = PQflush(conn_);
    if (flushed == 0) break;
    if (flushed < 0) sent = false;
    else co_await socket_ready(conn_, true);
  }
  if (!sent) abandon(exchange);
  while (!collect(exchange)) {
    co_await socket_ready(conn_, false);
    if (!PQconsumeInput(conn_)) abandon(exchange);
  }
  PQsetnonblocking(conn_, 0);
  co_return end(exchange);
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
