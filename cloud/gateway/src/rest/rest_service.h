#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <mutex>
#include <string_view>

#include "core/settings.h"
#include "db/pool.h"
#include "db/transaction.h"
#include "http/database_reply.h"
#include "http/message.h"
#include "rest/schema.h"
#include "rest/sql_builder.h"

namespace quorl::cloud::rest {

// /rest/v1: tables and procedures of the public schema in PostgREST's dialect. Each request is
// one transaction as the caller, so the database's policies decide what it may read and change.
class RestService {
 public:
  RestService(const Settings& settings, db::Pool& pool);

  // Re-reads tables, columns and procedures; false when the database could not be read.
  bool reload_schema();
  // Everything that needs no database (privileges, the query, the body's shape) is checked here;
  // only the statement itself waits for a connection.
  http::Reply handle(const http::Request& request, std::string_view path, const db::Caller& caller);

  // What a statement's one row says: the body, the rows it read or changed, the total when counted.
  struct Result {
    std::optional<std::string> body;
    long long rows = 0;
    std::optional<long long> total;
  };
  // Shapes the answer from a result, or refuses it (a single object asked for, and not one row).
  using Finish = std::function<http::Response(const Result&)>;

 private:
  std::shared_ptr<const Schema> schema() const;
  http::Reply table_request(const http::Request& request, const Table& table, const db::Caller& caller);
  http::Reply procedure_request(const http::Request& request, const std::string& name, const db::Caller& caller);
  // Reads wait for a connection on the I/O thread without blocking it; writes run on a pool thread.
  http::Reply queued(const db::Caller& caller, bool read_only, Statement statement, Finish finish);

  const Settings& settings_;
  db::Pool& pool_;
  mutable std::mutex schema_mutex_;
  std::shared_ptr<const Schema> schema_;
};

}  // namespace quorl::cloud::rest
