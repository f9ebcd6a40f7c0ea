#pragma once

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <libpq-fe.h>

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
class Connection {
 public:
  explicit Connection(const std::string& conninfo);
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  bool healthy() const;
  std::string last_error() const;
  Outcome exec(const std::string& sql, const std::vector<Value>& params = {});

  struct Step {
    std::string sql;
    std::vector<Value> params;
  };
  // Sends every step at once and reads the answers after, one round trip for all. For small
  // statements only: a step that fails makes the later ones fail too.
  std::vector<Outcome> exec_pipelined(const std::vector<Step>& steps);
  // After a failed query, a broken link is re-opened so the pool stays usable.
  void reset_if_broken();
  PGconn* raw() { return conn_; }

 private:
  Outcome take_result(PGresult* result);
  PGconn* conn_;
};

// A fixed set of connections handed out one request at a time.
class Pool {
 public:
  Pool(std::string conninfo, int size);
  ~Pool();

  class Lease {
   public:
    Lease(Pool& pool, std::unique_ptr<Connection> conn) : pool_(&pool), conn_(std::move(conn)) {}
    Lease(Lease&& other) noexcept = default;
    ~Lease();
    Connection& operator*() { return *conn_; }
    Connection* operator->() { return conn_.get(); }

   private:
    Pool* pool_;
    std::unique_ptr<Connection> conn_;
  };

  Lease acquire();
  const std::string& conninfo() const { return conninfo_; }

 private:
  struct State;
  std::string conninfo_;
  std::unique_ptr<State> state_;
  void release(std::unique_ptr<Connection> conn);
};

}  // namespace quorl::cloud::db
