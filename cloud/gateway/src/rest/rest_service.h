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
  // A request refused from its head alone, before its body is read: a call of a procedure that
  // does not exist or that the caller may not call. None when the request may go on.
  std::optional<http::Response> answer_before_body(const http::Request& head, std::string_view path,
                                                   const db::Caller& caller) const;

  // What a statement's one row says: the body, the rows it read or changed, the total when counted.
  struct Result {
    std::optional<std::string> body;
    long long rows = 0;
    std::optional<long long> total;
  };
  // Shapes the answer from a result, or refuses it (a single object asked for, and not one row).
  // The result is handed over: its body, megabytes for a page of rows, becomes the answer's.
  using Finish = std::function<http::Response(Result)>;

 private:
  std::shared_ptr<const Schema> schema() const;
  // A statement ready to queue: what it runs and how its result becomes the answer.
  struct Prepared {
    Statement statement;
    Finish finish;
    bool read_only = false;
  };
  http::Reply table_request(const http::Request& request, std::shared_ptr<const Schema> schema, const Table& table,
                            const db::Caller& caller);
  // A write with a body: the body is read on a body reader, off the I/O threads.
  boost::asio::awaitable<http::Response> table_write(const http::Request& request, std::shared_ptr<const Schema> schema,
                                                     const Table& table, db::Caller caller);
  // The statement for a table request, its body parsed; or the answer that refuses it.
  std::variant<Prepared, http::Response> prepare_table_statement(const http::Request& request, const Table& table,
                                                                 const db::Caller& caller) const;
  http::Reply queue_prepared(const db::Caller& caller, std::variant<Prepared, http::Response> prepared);
  http::Reply procedure_request(const http::Request& request, const std::string& name, const db::Caller& caller);
  // Why no overload of the procedure may be called by this caller, if none may.
  std::optional<http::Response> procedure_refusal(const Schema& schema, const std::string& name, const db::Caller& caller) const;
  // A call whose arguments come as a JSON body, read off the I/O threads.
  boost::asio::awaitable<http::Response> call_with_body(const http::Request& request, std::shared_ptr<const Schema> schema,
                                                       std::string name, db::Caller caller);
  // Called with the names of the arguments given and their JSON text.
  http::Reply call(const http::Request& request, const Schema& schema, const std::string& name, const db::Caller& caller,
                   const std::vector<std::string>& names, std::string_view arguments_json);
  // Reads wait for a connection on the I/O thread without blocking it; writes run on a pool thread.
  http::Reply queued(const db::Caller& caller, bool read_only, Statement statement, Finish finish);

  const Settings& settings_;
  db::Pool& pool_;
  mutable std::mutex schema_mutex_;
  std::shared_ptr<const Schema> schema_;
  // Where request bodies are read: a body of tens of megabytes takes a while, and an I/O thread
  // serves hundreds of other connections meanwhile. Two at a time bound the memory reading takes.
  boost::asio::thread_pool body_readers_{2};
};

}  // namespace quorl::cloud::rest
