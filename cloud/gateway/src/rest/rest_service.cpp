/*
 * Answers HTTP requests on public tables and procedures by turning them into SQL statements and
 * the resulting rows into responses. A request goes from handle to table_request or
 * procedure_request, which refuse what they can without a connection, then on to queued, which
 * sends reads through read_as and writes through write_as. The statement travels with a Finish
 * function that shapes the result once the database has answered. Requests share one schema
 * snapshot that reload_schema swaps under a mutex; a request holds its own shared_ptr, so the
 * tables it points to survive a swap.
 */
#include "rest/rest_service.h"

#include <memory>
#include <set>
#include <sstream>

#include "core/bounded_json.h"
#include "core/member_names.h"
#include "rest/errors.h"
#include "rest/query_parser.h"
#include "rest/sql_builder.h"

namespace quorl::cloud::rest {
namespace {

using nlohmann::json;
namespace bh = http::beast_http;

constexpr std::string_view kSingleObject = "application/vnd.pgrst.object+json";
// No procedure takes more; a body naming more is refused without keeping them.
constexpr std::size_t kMaxArguments = 100;

// Merges repeated Prefer headers and comma-separated items into one set. "return=minimal,
// count=exact" gives two entries, a duplicate collapses into one, and the set's alphabetical order
// later decides the order in Preference-Applied.
std::set<std::string> preferences(const http::Request& request) {
  std::set<std::string> prefs;
  const auto [first, last] = request.equal_range("Prefer");
  for (auto field = first; field != last; ++field) {
    std::stringstream stream(std::string(field->value()));
    std::string item;
    while (std::getline(stream, item, ',')) {
      const auto start = item.find_first_not_of(' ');
      const auto end = item.find_last_not_of(' ');
      // An item that is empty or only blanks, as after a trailing comma, has no first non-blank
      // and is skipped.
      if (start != std::string::npos) prefs.insert(item.substr(start, end - start + 1));
    }
  }
  return prefs;
}

// A substring test, so the media type also counts when it stands in a list or carries parameters.
// The comparison is case-sensitive.
bool wants_single_object(const http::Request& request) {
  return http::header(request, "Accept").find(kSingleObject) != std::string::npos;
}

// A missing or empty profile header means the public schema; another name in either header is
// refused, whatever the method.
std::optional<RequestError> check_profile(const http::Request& request) {
  for (const char* name : {"Accept-Profile", "Content-Profile"}) {
    const auto profile = http::header(request, name);
    if (!profile.empty() && profile != "public") {
      return RequestError{406, "PGRST106", "The schema must be one of the following: public", "", ""};
    }
  }
  return std::nullopt;
}

using Result = RestService::Result;
using Finish = RestService::Finish;

// Any role but anon counts as signed in, service_role included. The answer picks the share of the
// pool a request waits in and is passed along with database errors to error_response.
bool is_signed_in(const db::Caller& caller) { return caller.role != "anon"; }

// Relies on the column order of the built statements: body, row count, total. The row must have at
// least these three columns, because they are read by position. No row at all leaves an empty body
// and a count of 0, and a NULL total stays unset, which content_range prints as "*".
Result to_result(db::Rows answer) {
  Result result;
  if (!answer.rows.empty()) {
    auto& row = answer.rows[0];
    // The answer came by value so that a large body can be moved out here instead of copied.
    result.body = std::move(row[0]);
    result.rows = row[1] ? std::stoll(*row[1]) : 0;
    if (row[2]) result.total = std::stoll(*row[2]);
  }
  return result;
}

// A write in one transaction as the caller, on a pool thread. A refusal from `finish` rolls the
// transaction back instead of committing it.
http::Response write_as(db::Connection& conn, const db::Caller& caller, int timeout_ms, const Statement& statement,
                        const Finish& finish) {
  db::Transaction tx(conn, caller, false, timeout_ms);
  if (tx.start_error()) return error_response(*tx.start_error(), is_signed_in(caller));
  auto outcome = tx.exec(statement.sql, statement.params);
  if (auto* error = std::get_if<db::PgError>(&outcome)) return error_response(*error, is_signed_in(caller));
  // The response is shaped before the commit, while the write can still be undone. If a single
  // object was asked for and the statement changed 3 rows, finish gives a 406 and the next line
  // leaves without committing.
  http::Response response = finish(to_result(std::get<db::Rows>(std::move(outcome))));
  if (response.result_int() >= 400) return response;
  // The commit can fail by itself, for example on a deferred constraint, so the finished response
  // counts only once it has succeeded.
  if (auto error = tx.commit()) return error_response(*error, is_signed_in(caller));
  return response;
}

// A read changes nothing, so it goes in one round trip, on the I/O thread without blocking it.
// Parameters are taken by value: they live in the coroutine's frame.
boost::asio::awaitable<http::Response> read_as(db::Pool& pool, std::chrono::milliseconds wait, db::Caller caller,
                                               int timeout_ms, std::shared_ptr<const Statement> statement, Finish finish,
                                               http::Response busy) {
  auto lease = co_await pool.lease(wait, is_signed_in(caller) ? db::Share::signed_in : db::Share::anonymous, caller.user());
  // No connection came free within the wait, so the 503 prepared by queued is the answer.
  if (!lease) co_return busy;
  auto outcome = co_await db::read_as_async(**lease, caller, timeout_ms, statement->sql, statement->params);
  if (auto* error = std::get_if<db::PgError>(&outcome)) co_return error_response(*error, is_signed_in(caller));
  co_return finish(to_result(std::get<db::Rows>(std::move(outcome))));
}

// What PostgreSQL itself would answer to a caller without the privilege, given without asking it.
http::Response permission_denied(const db::Caller& caller, const std::string& kind, const std::string& name) {
  // Built as a PgError with SQLSTATE 42501, insufficient privilege, so it takes the same path
  // through error_response as a refusal that came from the database.
  return error_response(db::PgError{"42501", "permission denied for " + kind + " " + name, "", ""}, is_signed_in(caller));
}

// Zero rows are refused just like several; only a count of exactly one passes. In a write this
// refusal is what makes write_as drop the transaction.
std::optional<http::Response> single_object_check(bool single, const Result& result) {
  if (!single || result.rows == 1) return std::nullopt;
  return error_response(RequestError{406, "PGRST116", "JSON object requested, multiple (or no) rows returned",
                                     "The result contains " + std::to_string(result.rows) + " rows", ""});
}

// The one object of a single-object answer, taken from the JSON array PostgreSQL rendered.
std::string single_body(const std::string& array_text) {
  // The ordered variant keeps the keys as the database wrote them, where plain nlohmann::json
  // would sort them by name.
  const auto array = parse_bounded_json_or_discarded<nlohmann::ordered_json>(array_text, kStoredJsonDepthLimit);
  // Callers check the row count first, so a text that is no array or an empty one contradicts that
  // count and is raised as an exception, not as a refusal.
  if (!array.is_array() || array.empty()) throw std::runtime_error("the database rendered no single object");
  return array[0].dump();
}

std::string content_range(long long offset, long long rows, std::optional<long long> total) {
  const std::string total_text = total ? std::to_string(*total) : "*";
  if (rows == 0) return "*/" + total_text;
  return std::to_string(offset) + "-" + std::to_string(offset + rows - 1) + "/" + total_text;
}

std::variant<json, RequestError> parse_body(const http::Request& request) {
  // An empty body stands for an empty object, so the statement builders get a JSON value to judge
  // and not a parse error.
  if (request.body().empty()) return json::object();
  auto parsed = parse_bounded_json(request.body());
  if (auto* body = std::get_if<json>(&parsed)) return std::move(*body);
  if (std::get<JsonProblem>(parsed) == JsonProblem::too_deep) {
    return RequestError{400, "PGRST102", "JSON nested too deeply",
                        "Arrays and objects may nest at most " + std::to_string(kJsonDepthLimit) + " levels", ""};
  }
  return RequestError{400, "PGRST102", "Empty or invalid json", "", ""};
}

}  // namespace

// Both arguments are kept by reference and must outlive the service. The schema pointer starts out
// null, and until reload_schema has succeeded once, table requests find no table and procedure
// calls answer 503.
RestService::RestService(const Settings& settings, db::Pool& pool) : settings_(settings), pool_(pool) {}

// Builds the whole new schema first and publishes it last, so a failure at an earlier step returns
// false and leaves the schema in use untouched.
bool RestService::reload_schema() {
  try {
    auto lease = pool_.acquire();
    auto outcome = lease->exec(schema_introspection_sql());
    if (!std::holds_alternative<db::Rows>(outcome)) return false;
    const auto& rows = std::get<db::Rows>(outcome).rows;
    if (rows.empty() || !rows[0][0]) return false;
    auto fresh = std::make_shared<const Schema>(
        schema_from_json(parse_bounded_json_or_discarded(*rows[0][0], kStoredJsonDepthLimit)));
    // Taken only after the parsing is done, so requests asking for the snapshot do not wait for
    // it. Requests already running go on with the schema they hold.
    std::lock_guard lock(schema_mutex_);
    schema_ = std::move(fresh);
    return true;
  } catch (const std::exception&) {
    return false;  // a document of an unexpected shape: the schema in use stays
  }
}

// Copies the pointer under the lock. The caller must keep the copy for as long as it uses a Table
// or Function found through it, since a reload may drop the service's own reference.
std::shared_ptr<const Schema> RestService::schema() const {
  std::lock_guard lock(schema_mutex_);
  return schema_;
}

http::Reply RestService::handle(const http::Request& request, std::string_view path, const db::Caller& caller) {
  if (auto refusal = check_profile(request)) return error_response(*refusal);
  // The prefix test comes before the table lookup, so "rpc/add" calls the procedure "add" and is
  // not looked up as a table name.
  if (path.rfind("rpc/", 0) == 0) return procedure_request(request, std::string(path.substr(4)), caller);
  const auto current = schema();
  // The pointer leads into the snapshot held by current, which is why current is handed on
  // together with the table.
  const Table* table = current ? current->table(std::string(path)) : nullptr;
  if (!table) {
    return error_response(RequestError{404, "PGRST205",
                                       "Could not find the table 'public." + std::string(path) + "' in the schema cache",
                                       "", ""});
  }
  return table_request(request, current, *table, caller);
}

http::Reply RestService::table_request(const http::Request& request, std::shared_ptr<const Schema> schema,
                                       const Table& table, const db::Caller& caller) {
  const auto method = request.method();
  const bool reading = method == bh::verb::get || method == bh::verb::head;
  if (!reading && method != bh::verb::post && method != bh::verb::patch && method != bh::verb::delete_) {
    return error_response(RequestError{405, "PGRST117", "Unsupported HTTP method: " + std::string(request.method_string()), "", ""});
  }
  // A caller without any privilege for this is refused before the body is even parsed.
  const char privilege = reading ? 'r' : method == bh::verb::post ? 'a' : method == bh::verb::patch ? 'w' : 'd';
  // The letters are the ones the introspection query writes into the grants: r for select, a for
  // insert, w for update, d for delete. This is an early refusal per table; policies on rows are
  // still applied by the database.
  if (!table.allows(caller.role, privilege)) return permission_denied(caller, "table", table.name);
  const bool with_body = (method == bh::verb::post || method == bh::verb::patch) && !request.body().empty();
  // Without a body there is nothing large to parse, so reads, deletes and empty writes are
  // prepared right here on the calling thread.
  if (!with_body) return queue_prepared(caller, prepare_table_statement(request, table, caller));
  // The request and the table are captured by reference: the schema pointer in the capture keeps
  // the table alive, while the request must live until the reply is done.
  return http::Reply::later(
      [this, &request, schema = std::move(schema), &table, caller] { return table_write(request, schema, table, caller); });
}

boost::asio::awaitable<http::Response> RestService::table_write(const http::Request& request,
                                                                [[maybe_unused]] std::shared_ptr<const Schema> schema,
                                                                const Table& table, db::Caller caller) {
  // The body's value is built, turned into the statement and dropped on a body reader: none of
  // it, however large, holds an I/O thread. (`schema` keeps `table` alive meanwhile.)
  auto prepared = co_await db::detail::on_threads(body_readers_, [this, &request, &table, &caller] {
    return prepare_table_statement(request, table, caller);
  });
  auto reply = queue_prepared(caller, std::move(prepared));
  // A refusal is ready at once and needs no waiting; a queued statement is awaited below.
  if (reply.is_ready()) co_return std::move(reply.ready());
  co_return co_await reply.wait();
}

// A refusal passes straight through without taking a place in the queue for a connection.
http::Reply RestService::queue_prepared(const db::Caller& caller, std::variant<Prepared, http::Response> prepared) {
  if (auto* refusal = std::get_if<http::Response>(&prepared)) return std::move(*refusal);
  auto& ready = std::get<Prepared>(prepared);
  return queued(caller, ready.read_only, std::move(ready.statement), std::move(ready.finish));
}

// Works from its arguments and the settings and does not read the shared schema pointer, so
// table_write can run it on a body reader thread. Checks go from cheap to costly: the query string
// is parsed before the body, and the body's shape is judged before a statement is built.
std::variant<RestService::Prepared, http::Response> RestService::prepare_table_statement(const http::Request& request,
                                                                                         const Table& table,
                                                                                         const db::Caller& caller) const {
  const auto method = request.method();
  const bool reading = method == bh::verb::get || method == bh::verb::head;
  auto params = split_query_string(http::request_query(request));
  if (auto* e = std::get_if<ParseError>(&params)) return error_response(RequestError{400, "PGRST100", e->message, e->details, ""});
  auto parsed = parse_query(std::get<0>(params), false);
  if (auto* e = std::get_if<ParseError>(&parsed)) return error_response(RequestError{400, "PGRST100", e->message, e->details, ""});
  const Query& query = std::get<Query>(parsed);
  const auto prefs = preferences(request);
  const bool single = wants_single_object(request);

  Built built;
  WriteOptions options;
  options.representation = prefs.count("return=representation") > 0;
  options.missing_default = prefs.count("missing=default") > 0;
  // When both resolutions are sent, merge wins because it is tested first.
  options.on_conflict = prefs.count("resolution=merge-duplicates")    ? Conflict::merge
                        : prefs.count("resolution=ignore-duplicates") ? Conflict::ignore
                                                                      : Conflict::none;
  if (reading) {
    built = build_select(table, query, settings_.row_cap, prefs.count("count=exact") > 0);
  } else if (method == bh::verb::post || method == bh::verb::patch) {
    auto body = parse_body(request);
    if (auto* e = std::get_if<RequestError>(&body)) return error_response(*e);
    const json& rows = std::get<json>(body);
    // An empty array inserts nothing that a policy could refuse, so it skips the check below and
    // goes on to build_insert, as does a body that is neither object nor array.
    const bool some_row = rows.is_object() || (rows.is_array() && !rows.empty());
    if (method == bh::verb::post && some_row && !table.allows(caller.role, 'p')) {
      // No insert policy lets this role's rows in: PostgreSQL would refuse the first one.
      return error_response(db::PgError{"42501", "new row violates row-level security policy for table \"" + table.name + "\"", "", ""},
                            is_signed_in(caller));
    }
    // The limit itself is still allowed: with a limit of 500, 500 rows pass and 501 get a 413. A
    // lone object is one row and is not counted.
    if (method == bh::verb::post && rows.is_array() && rows.size() > static_cast<std::size_t>(settings_.insert_row_limit)) {
      return error_response(RequestError{413, "PGRST413", "Too many rows in one insert",
                                         "One request may insert at most " + std::to_string(settings_.insert_row_limit) + " rows",
                                         "Send the rows in several requests."});
    }
    built = method == bh::verb::post ? build_insert(table, query, rows, options) : build_update(table, query, rows, options);
  } else {
    built = build_delete(table, query, options);
  }
  if (auto* e = std::get_if<RequestError>(&built)) return error_response(*e);

  std::string applied;
  // Reports back only the preferences known here; others are ignored without an error. The set is
  // sorted, so "return=minimal, count=exact" comes back as "count=exact, return=minimal".
  for (const auto& pref : prefs) {
    if (pref == "return=representation" || pref == "return=minimal" || pref == "count=exact" ||
        pref == "resolution=merge-duplicates" || pref == "resolution=ignore-duplicates" || pref == "missing=default") {
      applied += (applied.empty() ? "" : ", ") + pref;
    }
  }
  const bool returns_rows = reading || options.representation;
  // An insert answers 201 with or without rows in the body. Updates and deletes answer 200 when
  // the rows are returned and 204 when not; reads answer 200.
  const unsigned status = method == bh::verb::post ? 201 : (returns_rows ? 200 : 204);
  const long long offset = query.offset.value_or(0);
  // Captures by value because it runs after this function has returned, possibly on another
  // thread.
  Finish finish = [reading, single, returns_rows, status, offset, applied](Result result) -> http::Response {
    // A write that returns no rows is not held to the single-object rule, since there is no object
    // to show.
    if (auto refusal = single_object_check(single && returns_rows, result)) return *refusal;
    std::string body;
    if (returns_rows && result.body) body = single ? single_body(*result.body) : std::move(*result.body);
    auto response = http::make_response(status, body,
                                        single ? "application/vnd.pgrst.object+json; charset=utf-8"
                                               : "application/json; charset=utf-8");
    response.set(bh::field::content_range, reading ? content_range(offset, result.rows, result.total) : "*/*");
    if (!applied.empty()) response.set("Preference-Applied", applied);
    return response;
  };
  // The last field decides the path in queued: reads go through read_as, the rest through
  // write_as.
  return Prepared{std::get<Statement>(std::move(built)), std::move(finish), reading};
}

// Looks at all overloads of the name, because which one is meant is known only from the argument
// names. One callable overload is enough to go on; call checks the chosen one again.
std::optional<http::Response> RestService::procedure_refusal(const Schema& schema, const std::string& name,
                                                             const db::Caller& caller) const {
  const auto [first, last] = schema.functions.equal_range(name);
  if (first == last) {
    return error_response(RequestError{404, "PGRST202", "Could not find the function " + schema.name + "." + name + " in the schema cache",
                                       "", ""});
  }
  for (auto it = first; it != last; ++it) {
    if (it->second.allows(caller.role)) return std::nullopt;
  }
  return permission_denied(caller, "function", name);
}

// Having no answer here means only that the request may go on, not that it is accepted:
// procedure_request repeats these checks. Without a schema it also goes on and gets its 503 there.
std::optional<http::Response> RestService::answer_before_body(const http::Request& head, std::string_view path,
                                                              const db::Caller& caller) const {
  if (head.method() != bh::verb::post || path.rfind("rpc/", 0) != 0) return std::nullopt;
  if (auto refusal = check_profile(head)) return error_response(*refusal);
  const auto current = schema();
  if (!current) return std::nullopt;
  return procedure_refusal(*current, std::string(path.substr(4)), caller);
}

http::Reply RestService::procedure_request(const http::Request& request, const std::string& name,
                                           const db::Caller& caller) {
  const auto method = request.method();
  if (method != bh::verb::post && method != bh::verb::get && method != bh::verb::head) {
    return error_response(RequestError{405, "PGRST101", "Only GET and POST verbs are allowed for functions", "", ""});
  }
  auto current = schema();
  if (!current) return error_response(RequestError{503, "PGRST002", "Could not query the database for the schema cache", "", ""});
  // Who may call it is known from its name: a caller who may not is refused before the body is read.
  if (auto refusal = procedure_refusal(*current, name, caller)) return std::move(*refusal);
  if (method == bh::verb::post) {
    // The name is copied into the capture, since handle passes a temporary string that is gone
    // before the reply runs.
    return http::Reply::later([this, &request, current, name, caller] { return call_with_body(request, current, name, caller); });
  }
  auto params = split_query_string(http::request_query(request));
  if (auto* e = std::get_if<ParseError>(&params)) return error_response(RequestError{400, "PGRST100", e->message, e->details, ""});
  auto parsed = parse_query(std::get<0>(params), true);
  if (auto* e = std::get_if<ParseError>(&parsed)) return error_response(RequestError{400, "PGRST100", e->message, e->details, ""});
  json arguments = json::object();
  // Assigning by key keeps one value per name, the last one winning, so the names collected below
  // hold no duplicates.
  for (const auto& [key, value] : std::get<Query>(parsed).rpc_arguments) arguments[key] = value;
  std::vector<std::string> names;
  for (auto it = arguments.begin(); it != arguments.end(); ++it) names.push_back(it.key());
  return call(request, *current, name, caller, names, arguments.dump());
}

// The schema, name and caller are taken by value so they live in the coroutine's frame across the
// waits. The request is a reference, and the body is viewed inside it, so it must outlive the
// call.
boost::asio::awaitable<http::Response> RestService::call_with_body(const http::Request& request,
                                                                   std::shared_ptr<const Schema> schema, std::string name,
                                                                   db::Caller caller) {
  const std::string_view body = request.body();
  // (Not a conditional expression around co_await: GCC destroys its temporaries twice.)
  std::variant<std::vector<std::string>, MemberNamesProblem> scanned;
  if (!body.empty()) {
    scanned = co_await db::detail::on_threads(body_readers_, [body] {
      return object_member_names(body, kJsonDepthLimit, kMaxArguments);
    });
  }
  if (const auto* problem = std::get_if<MemberNamesProblem>(&scanned)) {
    switch (*problem) {
      case MemberNamesProblem::too_deep:
        co_return error_response(RequestError{400, "PGRST102", "JSON nested too deeply",
                                              "Arrays and objects may nest at most " + std::to_string(kJsonDepthLimit) + " levels", ""});
      case MemberNamesProblem::too_many:
        co_return error_response(RequestError{400, "PGRST102", "Too many arguments",
                                              "A call may name at most " + std::to_string(kMaxArguments) + " arguments", ""});
      default: co_return error_response(RequestError{400, "PGRST102", "Empty or invalid json", "", ""});
    }
  }
  // The body is read in place: only what goes to the database is copied, once.
  auto reply = call(request, *schema, name, caller, std::get<std::vector<std::string>>(scanned),
                    body.empty() ? std::string_view("{}") : body);
  if (reply.is_ready()) co_return std::move(reply.ready());
  co_return co_await reply.wait();
}

// Picks the overload by the argument names, then builds its statement and the function that shapes
// the result. GET and POST calls meet here once their arguments are one JSON text.
http::Reply RestService::call(const http::Request& request, const Schema& schema, const std::string& name,
                              const db::Caller& caller, const std::vector<std::string>& names, std::string_view arguments_json) {
  auto resolved = resolve_function(schema, name, names);
  if (auto* e = std::get_if<RequestError>(&resolved)) return error_response(*e);
  const Function& function = *std::get<const Function*>(resolved);
  // The earlier check passed if some overload was allowed; the one these names select may still be
  // closed to the caller.
  if (!function.allows(caller.role)) return permission_denied(caller, "function", function.name);

  const auto method = request.method();
  // Only a function returning a set can give a wrong number of rows, so for other kinds the
  // single-object wish is ignored.
  const bool single = wants_single_object(request) && function.returns == ReturnKind::set;
  // GET and HEAD take the read path even for a volatile function; a POST takes it only when the
  // function is not volatile.
  const bool read_only = method != bh::verb::post || !function.is_volatile;
  const bool returns_void = function.returns == ReturnKind::void_;
  // Holds two flags and not the function itself, so it does not depend on the schema snapshot
  // staying alive.
  Finish finish = [single, returns_void](Result result) -> http::Response {
    if (auto refusal = single_object_check(single, result)) return *refusal;
    if (returns_void) return http::make_response(204, "");
    // A NULL result has no body text and is sent as the JSON value null.
    std::string body = result.body ? std::move(*result.body) : std::string("null");
    if (single) body = single_body(body);
    return http::make_response(200, std::move(body));
  };
  return queued(caller, read_only, std::get<Statement>(build_call(function, names, arguments_json)), std::move(finish));
}

// Both paths wait equally long, under the same pool share and user, and answer with the same 503
// when no connection comes free in time. They differ in where the statement runs and in whether a
// transaction has to be committed.
http::Reply RestService::queued(const db::Caller& caller, bool read_only, Statement statement, Finish finish) {
  const std::chrono::milliseconds wait(settings_.pool_wait_ms);
  const int timeout_ms = settings_.statement_timeout_ms;
  http::Response busy =
      error_response(RequestError{503, "PGRST003", "Timed out acquiring connection from connection pool.", "", ""});
  // Shared, not held by value: the work is copied on its way to a connection (into the reply, each
  // layer that finishes it, the pool), and a project save's parameters are tens of megabytes.
  auto shared = std::make_shared<const Statement>(std::move(statement));
  if (read_only) {
    // The lambda owns copies of what it needs, apart from the service and its pool, which must
    // outlive the reply.
    return http::Reply::later([this, wait, caller, timeout_ms, shared, finish = std::move(finish), busy = std::move(busy)] {
      return read_as(pool_, wait, caller, timeout_ms, shared, finish, busy);
    });
  }
  return http::database_reply(
      pool_, wait, is_signed_in(caller) ? db::Share::signed_in : db::Share::anonymous,
      [caller, timeout_ms, shared, finish = std::move(finish)](db::Connection& conn) {
        return write_as(conn, caller, timeout_ms, *shared, finish);
      },
      std::move(busy), caller.user());
}

}  // namespace quorl::cloud::rest
