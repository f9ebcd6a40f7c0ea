#pragma once

#include <memory>
#include <mutex>
#include <string_view>

#include "core/settings.h"
#include "db/pool.h"
#include "db/transaction.h"
#include "http/database_reply.h"
#include "http/message.h"
#include "rest/schema.h"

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

 private:
  std::shared_ptr<const Schema> schema() const;
  http::Reply table_request(const http::Request& request, const Table& table, const db::Caller& caller);
  http::Reply procedure_request(const http::Request& request, const std::string& name, const db::Caller& caller);
  http::Reply queued(const db::Caller& caller, http::DatabaseWork work);

  const Settings& settings_;
  db::Pool& pool_;
  mutable std::mutex schema_mutex_;
  std::shared_ptr<const Schema> schema_;
};

}  // namespace quorl::cloud::rest
