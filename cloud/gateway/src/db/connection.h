#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>  // before Asio 1.74's awaitable.hpp, which needs it
#include <variant>
#include <vector>

#include <libpq-fe.h>

#include <boost/asio/awaitable.hpp>

namespace quorl::cloud::db {

struct PgError {
  std::string sqlstate;
  std::string message;
  std::string detail;
  std::string hint;
};

using Value = std::optional<std::string>;

struct Rows {
  std::vector<std::vector<Value>> rows;
  long long affected = 0;  // rows a data-changing command touched
};

using Outcome = std::variant<Rows, PgError>;

// One libpq connection. Every value goes as a bound text parameter; results come back as text.
// Each statement text is prepared once per connection and afterwards only bound and run, so
// PostgreSQL skips parsing it again and, once a generic plan proves as good, planning it.
class Connection {
 public:
  explicit Connection(const std::string& conninfo);
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  bool healthy() const;
  std::string last_error() const;
  Outcome exec(const std::string& sql, const std::vector<Value>& params = {});

  // The values are the caller's, seen and not copied (a project save sends tens of megabytes in
  // one): they must outlive the call that runs the step.
  struct Step {
    std::string sql;
    std::span<const Value> params;
  };
  // Sends every step at once and reads the answers after, one round trip for all. For small
  // statements only: a step that fails makes the later ones fail too. Outside an explicit
  // transaction block the steps run as one implicit transaction, committed at the end when
  // every step succeeded and rolled back otherwise.
  std::vector<Outcome> exec_pipelined(const std::vector<Step>& steps);
  // The same without blocking: the calling coroutine waits for the socket on its own executor,
  // so an I/O thread can run a statement while it serves its other connections.
  boost::asio::awaitable<std::vector<Outcome>> exec_pipelined_async(const std::vector<Step>& steps);
  // After a failed query, a broken link is re-opened so the pool stays usable.
  void reset_if_broken();
  PGconn* raw() { return conn_; }

 private:
  struct Exchange;
  bool begin(Exchange& exchange);
  // Takes the answers that have arrived; true once all have. Never waits.
  bool collect(Exchange& exchange);
  void answer(Exchange& exchange, PGresult* result);
  void abandon(Exchange& exchange);
  std::vector<Outcome> end(Exchange& exchange);
  Outcome take_result(PGresult* result);
  void forget_prepared();
  PGconn* conn_;
  std::unordered_map<std::string, std::string> prepared_;  // statement text -> its name here
  std::uint64_t statements_named_ = 0;  // names are never reused, even for a failed prepare
};

}  // namespace quorl::cloud::db
