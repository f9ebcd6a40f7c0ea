#include "rest/rest_service.h"

#include <set>
#include <sstream>

#include "rest/errors.h"
#include "rest/query_parser.h"
#include "rest/sql_builder.h"

namespace quorl::cloud::rest {
namespace {

using nlohmann::json;
namespace bh = http::beast_http;

constexpr std::string_view kSingleObject = "application/vnd.pgrst.object+json";

std::set<std::string> preferences(const http::Request& request) {
  std::set<std::string> prefs;
  const auto [first, last] = request.equal_range("Prefer");
  for (auto field = first; field != last; ++field) {
    std::stringstream stream(std::string(field->value()));
    std::string item;
    while (std::getline(stream, item, ',')) {
      const auto start = item.find_first_not_of(' ');
      const auto end = item.find_last_not_of(' ');
      if (start != std::string::npos) prefs.insert(item.substr(start, end - start + 1));
    }
  }
  return prefs;
}

bool wants_single_object(const http::Request& request) {
  return http::header(request, "Accept").find(kSingleObject) != std::string::npos;
}

std::optional<RequestError> check_profile(const http::Request& request) {
  for (const char* name : {"Accept-Profile", "Content-Profile"}) {
    const auto profile = http::header(request, name);
    if (!profile.empty() && profile != "public") {
      return RequestError{406, "PGRST106", "The schema must be one of the following: public", "", ""};
    }
  }
  return std::nullopt;
}

struct Result {
  std::optional<std::string> body;
  long long rows = 0;
  std::optional<long long> total;
};

bool is_signed_in(const db::Caller& caller) { return caller.role != "anon"; }

// Runs one statement as the caller; `accept` may veto the commit (a single-object request that
// matched no row or several), and then the transaction is rolled back.
std::variant<Result, http::Response> run(db::Pool& pool, const db::Caller& caller, bool read_only, int timeout_ms,
                                         const Statement& statement,
                                         const std::function<std::optional<http::Response>(const Result&)>& accept) {
  auto lease = pool.acquire();
  auto to_result = [](const db::Rows& answer) {
    Result result;
    if (!answer.rows.empty()) {
      const auto& row = answer.rows[0];
      result.body = row[0];
      result.rows = row[1] ? std::stoll(*row[1]) : 0;
      if (row[2]) result.total = std::stoll(*row[2]);
    }
    return result;
  };
  // A read changes nothing, so it goes in one round trip and its outcome never needs undoing.
  if (read_only) {
    auto outcome = db::read_as(*lease, caller, timeout_ms, statement.sql, statement.params);
    if (auto* error = std::get_if<db::PgError>(&outcome)) return error_response(*error, is_signed_in(caller));
    Result result = to_result(std::get<db::Rows>(outcome));
    if (auto refusal = accept(result)) return *refusal;
    return result;
  }
  db::Transaction tx(*lease, caller, read_only, timeout_ms);
  if (tx.start_error()) return error_response(*tx.start_error(), is_signed_in(caller));
  auto outcome = tx.exec(statement.sql, statement.params);
  if (auto* error = std::get_if<db::PgError>(&outcome)) return error_response(*error, is_signed_in(caller));
  Result result = to_result(std::get<db::Rows>(outcome));
  if (auto refusal = accept(result)) return *refusal;
  if (auto error = tx.commit()) return error_response(*error, is_signed_in(caller));
  return result;
}

std::optional<http::Response> single_object_check(bool single, const Result& result) {
  if (!single || result.rows == 1) return std::nullopt;
  return error_response(RequestError{406, "PGRST116", "JSON object requested, multiple (or no) rows returned",
                                     "The result contains " + std::to_string(result.rows) + " rows", ""});
}

// The one object of a single-object answer, taken from the JSON array PostgreSQL rendered.
std::string single_body(const std::string& array_text) {
  const auto array = nlohmann::ordered_json::parse(array_text);
  return array.at(0).dump();
}

std::string content_range(long long offset, long long rows, std::optional<long long> total) {
  const std::string total_text = total ? std::to_string(*total) : "*";
  if (rows == 0) return "*/" + total_text;
  return std::to_string(offset) + "-" + std::to_string(offset + rows - 1) + "/" + total_text;
}

std::variant<json, RequestError> parse_body(const http::Request& request) {
  if (request.body().empty()) return json::object();
  auto body = json::parse(request.body(), nullptr, false);
  if (body.is_discarded()) return RequestError{400, "PGRST102", "Empty or invalid json", "", ""};
  return body;
}

}  // namespace

RestService::RestService(const Settings& settings, db::Pool& pool) : settings_(settings), pool_(pool) {}

bool RestService::reload_schema() {
  auto lease = pool_.acquire();
  auto outcome = lease->exec(schema_introspection_sql());
  if (!std::holds_alternative<db::Rows>(outcome)) return false;
  const auto& rows = std::get<db::Rows>(outcome).rows;
  if (rows.empty() || !rows[0][0]) return false;
  auto fresh = std::make_shared<const Schema>(schema_from_json(json::parse(*rows[0][0])));
  std::lock_guard lock(schema_mutex_);
  schema_ = std::move(fresh);
  return true;
}

std::shared_ptr<const Schema> RestService::schema() const {
  std::lock_guard lock(schema_mutex_);
  return schema_;
}

http::Response RestService::handle(const http::Request& request, std::string_view path, const db::Caller& caller) {
  if (auto refusal = check_profile(request)) return error_response(*refusal);
  if (path.rfind("rpc/", 0) == 0) return procedure_request(request, std::string(path.substr(4)), caller);
  const auto current = schema();
  const Table* table = current ? current->table(std::string(path)) : nullptr;
  if (!table) {
    return error_response(RequestError{404, "PGRST205",
                                       "Could not find the table 'public." + std::string(path) + "' in the schema cache",
                                       "", ""});
  }
  return table_request(request, *table, caller);
}

http::Response RestService::table_request(const http::Request& request, const Table& table, const db::Caller& caller) {
  auto params = split_query_string(http::request_query(request));
  if (auto* e = std::get_if<ParseError>(&params)) return error_response(RequestError{400, "PGRST100", e->message, e->details, ""});
  auto parsed = parse_query(std::get<0>(params), false);
  if (auto* e = std::get_if<ParseError>(&parsed)) return error_response(RequestError{400, "PGRST100", e->message, e->details, ""});
  const Query& query = std::get<Query>(parsed);
  const auto prefs = preferences(request);
  const bool single = wants_single_object(request);
  const auto method = request.method();

  Built built;
  bool read_only = false;
  WriteOptions options;
  options.representation = prefs.count("return=representation") > 0;
  options.missing_default = prefs.count("missing=default") > 0;
  options.on_conflict = prefs.count("resolution=merge-duplicates")    ? Conflict::merge
                        : prefs.count("resolution=ignore-duplicates") ? Conflict::ignore
                                                                      : Conflict::none;
  if (method == bh::verb::get || method == bh::verb::head) {
    read_only = true;
    built = build_select(table, query, settings_.row_cap, prefs.count("count=exact") > 0);
  } else if (method == bh::verb::post || method == bh::verb::patch) {
    auto body = parse_body(request);
    if (auto* e = std::get_if<RequestError>(&body)) return error_response(*e);
    built = method == bh::verb::post ? build_insert(table, query, std::get<json>(body), options)
                                     : build_update(table, query, std::get<json>(body), options);
  } else if (method == bh::verb::delete_) {
    built = build_delete(table, query, options);
  } else {
    return error_response(RequestError{405, "PGRST117", "Unsupported HTTP method: " + std::string(request.method_string()), "", ""});
  }
  if (auto* e = std::get_if<RequestError>(&built)) return error_response(*e);

  auto outcome = run(pool_, caller, read_only, settings_.statement_timeout_ms, std::get<Statement>(built),
                     [&](const Result& r) { return single_object_check(single && (read_only || options.representation), r); });
  if (auto* refusal = std::get_if<http::Response>(&outcome)) return std::move(*refusal);
  const auto& result = std::get<Result>(outcome);

  const bool returns_rows = read_only || options.representation;
  unsigned status = method == bh::verb::post ? 201 : (returns_rows ? 200 : 204);
  std::string body;
  if (returns_rows && result.body) body = single ? single_body(*result.body) : *result.body;
  auto response = http::make_response(status, body,
                                      single ? "application/vnd.pgrst.object+json; charset=utf-8"
                                             : "application/json; charset=utf-8");
  response.set(bh::field::content_range,
               read_only ? content_range(query.offset.value_or(0), result.rows, result.total) : "*/*");
  std::string applied;
  for (const auto& pref : prefs) {
    if (pref == "return=representation" || pref == "return=minimal" || pref == "count=exact" ||
        pref == "resolution=merge-duplicates" || pref == "resolution=ignore-duplicates" || pref == "missing=default") {
      applied += (applied.empty() ? "" : ", ") + pref;
    }
  }
  if (!applied.empty()) response.set("Preference-Applied", applied);
  return response;
}

http::Response RestService::procedure_request(const http::Request& request, const std::string& name,
                                              const db::Caller& caller) {
  const auto current = schema();
  if (!current) return error_response(RequestError{503, "PGRST002", "Could not query the database for the schema cache", "", ""});
  json arguments = json::object();
  const auto method = request.method();
  if (method == bh::verb::post) {
    auto body = parse_body(request);
    if (auto* e = std::get_if<RequestError>(&body)) return error_response(*e);
    arguments = std::get<json>(body);
    if (!arguments.is_object()) return error_response(RequestError{400, "PGRST102", "Empty or invalid json", "", ""});
  } else if (method == bh::verb::get || method == bh::verb::head) {
    auto params = split_query_string(http::request_query(request));
    if (auto* e = std::get_if<ParseError>(&params)) return error_response(RequestError{400, "PGRST100", e->message, e->details, ""});
    auto parsed = parse_query(std::get<0>(params), true);
    if (auto* e = std::get_if<ParseError>(&parsed)) return error_response(RequestError{400, "PGRST100", e->message, e->details, ""});
    for (const auto& [key, value] : std::get<Query>(parsed).rpc_arguments) arguments[key] = value;
  } else {
    return error_response(RequestError{405, "PGRST101", "Only GET and POST verbs are allowed for functions", "", ""});
  }
  std::vector<std::string> names;
  for (auto it = arguments.begin(); it != arguments.end(); ++it) names.push_back(it.key());
  auto resolved = resolve_function(*current, name, names);
  if (auto* e = std::get_if<RequestError>(&resolved)) return error_response(*e);
  const Function& function = *std::get<const Function*>(resolved);

  const bool single = wants_single_object(request) && function.returns == ReturnKind::set;
  const bool read_only = method != bh::verb::post || !function.is_volatile;
  auto built = build_call(function, arguments);
  auto outcome = run(pool_, caller, read_only, settings_.statement_timeout_ms, std::get<Statement>(built),
                     [&](const Result& r) { return single_object_check(single, r); });
  if (auto* refusal = std::get_if<http::Response>(&outcome)) return std::move(*refusal);
  const auto& result = std::get<Result>(outcome);
  if (function.returns == ReturnKind::void_) return http::make_response(204, "");
  std::string body = result.body.value_or("null");
  if (single) body = single_body(body);
  return http::make_response(200, body);
}

}  // namespace quorl::cloud::rest
