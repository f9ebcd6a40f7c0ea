#include "realtime/realtime_service.h"

#include <poll.h>

#include <chrono>

#include <boost/beast/http/write.hpp>

#include "core/bounded_json.h"
#include "realtime/session.h"
#include "rest/query_parser.h"
#include "rest/sql_builder.h"

namespace quorl::cloud::realtime {
namespace {

using nlohmann::json;
namespace bh = http::beast_http;

std::int64_t now_seconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

std::string query_param(std::string_view query, const std::string& name) {
  auto params = rest::split_query_string(query);
  if (auto* list = std::get_if<std::vector<std::pair<std::string, std::string>>>(&params)) {
    for (const auto& [key, value] : *list) {
      if (key == name) return value;
    }
  }
  return {};
}

std::optional<std::string> as_text(const json& value) {
  if (value.is_null()) return std::nullopt;
  if (value.is_string()) return value.get<std::string>();
  return value.dump();
}

bool compare(const std::string& left, const std::string& right, rest::FilterOp op) {
  char* end_left = nullptr;
  char* end_right = nullptr;
  const double l = std::strtod(left.c_str(), &end_left);
  const double r = std::strtod(right.c_str(), &end_right);
  // The whole text must be the number: a value with a NUL inside is not one.
  const bool numeric = !left.empty() && !right.empty() && end_left == left.c_str() + left.size() &&
                       end_right == right.c_str() + right.size();
  const int order = numeric ? (l < r ? -1 : l > r ? 1 : 0) : left.compare(right);
  switch (op) {
    case rest::FilterOp::eq: return order == 0;
    case rest::FilterOp::neq: return order != 0;
    case rest::FilterOp::lt: return order < 0;
    case rest::FilterOp::lte: return order <= 0;
    case rest::FilterOp::gt: return order > 0;
    case rest::FilterOp::gte: return order >= 0;
    default: return false;
  }
}

// Whether a changed row passes a subscription's filter (eq, neq, lt, lte, gt, gte, in, is).
bool passes(const rest::Condition& condition, const json& record) {
  const auto it = record.find(condition.column.name);
  if (it == record.end()) return false;
  const auto value = as_text(*it);
  bool result = false;
  if (condition.op == rest::FilterOp::is) {
    result = condition.is_value == rest::IsValue::null ? !value.has_value()
             : condition.is_value == rest::IsValue::true_ ? it->is_boolean() && it->get<bool>()
             : condition.is_value == rest::IsValue::false_ ? it->is_boolean() && !it->get<bool>()
                                                           : !value.has_value();
  } else if (!value) {
    result = false;
  } else if (condition.op == rest::FilterOp::in) {
    result = std::find(condition.values.begin(), condition.values.end(), *value) != condition.values.end();
  } else {
    result = compare(*value, condition.values.front(), condition.op);
  }
  return condition.negated ? !result : result;
}

bool event_matches(const std::string& wanted, const std::string& type) { return wanted == "*" || wanted == type; }

db::Share share_of(const db::Caller& caller) { return caller.role == "anon" ? db::Share::anonymous : db::Share::signed_in; }

void refuse_upgrade(boost::asio::ip::tcp::socket& socket, unsigned status, const std::string& message) {
  auto response = http::make_response(status, json{{"message", message}}.dump());
  response.keep_alive(false);
  response.prepare_payload();
  boost::system::error_code ignored;
  bh::write(socket, response, ignored);
  socket.shutdown(boost::asio::ip::tcp::socket::shutdown_both, ignored);
}

}  // namespace

RealtimeService::RealtimeService(const Settings& settings, const Keys& keys, db::Pool& pool)
    : settings_(settings), keys_(keys), pool_(pool) {}

RealtimeService::~RealtimeService() { stop(); }

void RealtimeService::accept(boost::asio::ip::tcp::socket socket, http::Request request, std::shared_ptr<void> slot) {
  if (http::request_path(request) != "/realtime/v1/websocket") {
    refuse_upgrade(socket, 404, "no route matched");
    return;
  }
  const std::string query(http::request_query(request));
  const std::string apikey = query_param(query, "apikey");
  const auto resolved = resolve_caller(apikey, "", keys_, now_seconds());
  if (resolved.problem != CallerProblem::none) {
    refuse_upgrade(socket, 401, "Invalid API key");
    return;
  }
  const auto version = parse_version(query_param(query, "vsn"));
  if (!version) {
    refuse_upgrade(socket, 400, "unsupported protocol version");
    return;
  }
  std::make_shared<Session>(*this, std::move(socket), *version, apikey, std::move(slot))->start(std::move(request));
}

boost::asio::awaitable<std::optional<Permissions>> RealtimeService::authorize(const db::Caller& caller,
                                                                             const std::string& topic, bool is_private) {
  if (!is_private || caller.role == "service_role") co_return Permissions{};
  auto probe = [caller, topic](db::Connection& conn) { return probe_permissions(conn, caller, topic); };
  const std::chrono::milliseconds wait(settings_.pool_wait_ms);
  const db::Share share = share_of(caller);
  auto permissions = co_await pool_.run(probe, wait, share);
  co_return permissions;
}

// What the policies on realtime.messages let the caller do on a private topic, tried in a
// transaction that is rolled back.
Permissions RealtimeService::probe_permissions(db::Connection& conn, const db::Caller& caller, const std::string& topic) {
  Permissions allowed{false, false, false, false};
  auto ok = [](const db::Outcome& outcome) { return std::holds_alternative<db::Rows>(outcome); };
  if (!ok(conn.exec("begin")) || !ok(conn.exec("select quorl_stand_in.realtime_probe($1)", {topic}))) {
    conn.exec("rollback");
    return allowed;
  }
  const auto sub = caller.claims.contains("sub") && caller.claims["sub"].is_string() ? caller.claims["sub"].get<std::string>() : "";
  const auto configured = conn.exec(
      "select set_config('role', $1, true), set_config('request.jwt.claims', $2, true), "
      "set_config('request.jwt.claim.sub', $3, true), set_config('realtime.topic', $4, true)",
      {caller.role, caller.claims.dump(), sub, topic});
  if (ok(configured)) {
    const auto readable = conn.exec("select extension from realtime.messages where topic = $1 and event = 'quorl_probe'", {topic});
    if (auto* rows = std::get_if<db::Rows>(&readable)) {
      for (const auto& row : rows->rows) {
        if (row[0] == "broadcast") allowed.read_broadcast = true;
        if (row[0] == "presence") allowed.read_presence = true;
      }
    }
    for (const char* extension : {"broadcast", "presence"}) {
      conn.exec("savepoint probe");
      const bool written = ok(conn.exec(
          "insert into realtime.messages (topic, extension, event, private) values ($1, $2, 'quorl_probe', true)",
          {topic, std::string(extension)}));
      conn.exec("rollback to savepoint probe");
      (std::string(extension) == "broadcast" ? allowed.write_broadcast : allowed.write_presence) = written;
    }
  }
  conn.exec("rollback");
  conn.reset_if_broken();
  return allowed;
}

http::Reply RealtimeService::http_broadcast(const http::Request& request) {
  const auto resolved = resolve_caller(http::header(request, "apikey"), http::header(request, "Authorization"), keys_,
                                       now_seconds());
  if (resolved.problem != CallerProblem::none) return http::make_response(401, R"({"message":"Invalid API key or token"})");
  auto body = parse_bounded_json_or_discarded(request.body());
  if (!body.is_object() || !body.contains("messages") || !body["messages"].is_array()) {
    return http::make_response(400, R"({"message":"expected {messages: [...]}"})");
  }
  bool any_private = false;
  for (const auto& message : body["messages"]) {
    if (!message.is_object() || !message.contains("topic") || !message["topic"].is_string() ||
        !message.contains("event") || !message["event"].is_string()) {
      return http::make_response(400, R"({"message":"each message needs a topic and an event"})");
    }
    any_private = any_private || message.value("private", false);
  }
  const db::Caller caller = resolved.caller;
  auto send_all = [this, caller, messages = std::move(body["messages"])](db::Connection* conn) {
    for (const auto& message : messages) {
      const auto topic = message["topic"].get<std::string>();
      if (message.value("private", false) && caller.role != "service_role") {
        if (!conn || !probe_permissions(*conn, caller, topic).write_broadcast) continue;
      }
      hub_.broadcast("realtime:" + topic, message["event"].get<std::string>(), message.value("payload", json::object()), nullptr);
    }
    return http::make_response(202, "");
  };
  // Public topics need no database; private ones are checked against their policies first.
  if (!any_private) return send_all(nullptr);
  return http::database_reply(pool_, std::chrono::milliseconds(settings_.pool_wait_ms), share_of(caller),
                              [send_all](db::Connection& conn) { return send_all(&conn); },
                              http::make_response(503, R"({"message":"the service is busy; try again in a moment"})"));
}

void RealtimeService::start_change_listener(const std::string& conninfo) {
  listener_ = std::thread([this, conninfo] { listen_for_changes(conninfo); });
}

void RealtimeService::stop() {
  stopping_ = true;
  if (listener_.joinable()) listener_.join();
}

void RealtimeService::listen_for_changes(std::string conninfo) {
  while (!stopping_) {
    db::Connection conn(conninfo);
    if (!conn.healthy() || !std::holds_alternative<db::Rows>(conn.exec("listen quorl_changes"))) {
      std::this_thread::sleep_for(std::chrono::seconds(1));
      continue;
    }
    while (!stopping_) {
      pollfd watched{PQsocket(conn.raw()), POLLIN, 0};
      ::poll(&watched, 1, 250);
      if (!PQconsumeInput(conn.raw())) break;
      while (PGnotify* notification = PQnotifies(conn.raw())) {
        const auto change = parse_bounded_json_or_discarded(notification->extra, kStoredJsonDepthLimit);
        PQfreemem(notification);
        if (change.is_object()) dispatch_change(change);
      }
    }
  }
}

json RealtimeService::table_columns(const std::string& schema, const std::string& table) {
  const std::string name = rest::quote_identifier(schema) + "." + rest::quote_identifier(table);
  {
    std::lock_guard lock(columns_mutex_);
    if (auto it = columns_.find(name); it != columns_.end()) return it->second;
  }
  auto lease = pool_.acquire();
  auto outcome = lease->exec(
      "select coalesce(json_agg(json_build_object('name', a.attname, 'type', t.typname) order by a.attnum), '[]')::text "
      "from pg_attribute a join pg_type t on t.oid = a.atttypid "
      "where a.attrelid = $1::regclass and a.attnum > 0 and not a.attisdropped",
      {name});
  json columns = json::array();
  if (auto* rows = std::get_if<db::Rows>(&outcome); rows && !rows->rows.empty() && rows->rows[0][0]) {
    columns = parse_bounded_json_or_discarded(*rows->rows[0][0], kStoredJsonDepthLimit);
    if (columns.is_discarded()) columns = json::array();
  }
  std::lock_guard lock(columns_mutex_);
  columns_[name] = columns;
  return columns;
}

// A committed change reaches each listener whose own rights let it read the row: the row is read
// again as each distinct caller, so row-level security decides as it does for a query.
void RealtimeService::dispatch_change(const json& change) {
  const auto schema = change.value("schema", std::string());
  const auto table = change.value("table", std::string());
  const auto type = change.value("type", std::string());
  const json key = change.value("key", json::object());
  auto listeners = hub_.listeners(schema, table);
  if (listeners.empty()) return;

  std::map<std::string, std::vector<Hub::Listener*>> by_caller;
  for (auto& listener : listeners) {
    by_caller[listener.caller.role + "\n" + listener.caller.claims.dump()].push_back(&listener);
  }
  const json columns = table_columns(schema, table);
  std::string where;
  std::vector<db::Value> params;
  for (auto it = key.begin(); it != key.end(); ++it) {
    params.push_back(as_text(it.value()));
    where += (where.empty() ? " where " : " and ") + rest::quote_identifier(it.key()) + " = $" + std::to_string(params.size());
  }
  const std::string reread = "select row_to_json(_t)::text from " + rest::quote_identifier(schema) + "." +
                             rest::quote_identifier(table) + " as _t" + where;

  for (const auto& [caller_key, group] : by_caller) {
    json record = json::object();
    if (type != "DELETE") {
      auto lease = pool_.acquire();
      auto outcome = db::read_as(*lease, group.front()->caller, 10000, reread, params);
      auto* rows = std::get_if<db::Rows>(&outcome);
      if (!rows || rows->rows.empty() || !rows->rows[0][0]) continue;  // not visible to this caller
      record = parse_bounded_json_or_discarded(*rows->rows[0][0], kStoredJsonDepthLimit);
      if (record.is_discarded()) continue;
    }
    json data = {{"schema", schema}, {"table", table}, {"commit_timestamp", change.value("commit_timestamp", "")},
                 {"type", type}, {"columns", columns}, {"errors", nullptr}};
    if (type != "DELETE") data["record"] = record;
    if (type != "INSERT") data["old_record"] = key;
    const json& matched_against = type == "DELETE" ? key : record;
    for (const auto* listener : group) {
      json ids = json::array();
      for (const auto& binding : listener->subscription->bindings) {
        if (!event_matches(binding.event, type)) continue;
        if ((binding.schema != schema && binding.schema != "*") ||
            (binding.table != table && binding.table != "*" && !binding.table.empty())) {
          continue;
        }
        if (binding.condition && !passes(*binding.condition, matched_against)) continue;
        ids.push_back(binding.id);
      }
      if (ids.empty()) continue;
      if (auto peer = listener->subscription->peer.lock()) {
        Message message{std::nullopt, std::nullopt, listener->subscription->topic, "postgres_changes",
                        {{"ids", std::move(ids)}, {"data", data}}};
        peer->deliver({encode_text(message, peer->version()), false});
      }
    }
  }
}

}  // namespace quorl::cloud::realtime
