/*
 * Admits WebSocket connections, decides what a caller may do on a topic, accepts broadcasts over
 * HTTP and turns database notifications into messages for subscribers. A change travels from the
 * listener thread through dispatch_change, which groups listeners by caller, into the fair queue,
 * whose tasks run deliver_change to re-read the row, match it against the bindings and hand the
 * result to each session. Topic privacy and table columns are cached, each behind its own mutex,
 * and neither mutex is held during a query. The listener feeds the queue, so it has to end before
 * the queue is stopped.
 */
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

// Gives the first value under that name. A missing parameter and a query that yields no list both
// come back as an empty text.
std::string query_param(std::string_view query, const std::string& name) {
  auto params = rest::split_query_string(query);
  if (auto* list = std::get_if<std::vector<std::pair<std::string, std::string>>>(&params)) {
    for (const auto& [key, value] : *list) {
      if (key == name) return value;
    }
  }
  return {};
}

// Strings lose their quotes and other values keep their JSON spelling: 42 becomes "42" and true
// becomes "true". Null stays apart from the empty string, which matters both for SQL parameters
// and for filters.
std::optional<std::string> as_text(const json& value) {
  if (value.is_null()) return std::nullopt;
  if (value.is_string()) return value.get<std::string>();
  return value.dump();
}

// Compares as numbers only when both texts are numbers as a whole, else byte by byte. "10" against
// "9" is greater as a number, while "10" against "9a" is less, because '1' sorts before '9'.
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
    // The operators in and is are settled in passes() before it calls here; others without a case
    // match nothing.
    default: return false;
  }
}

// Whether a changed row passes a subscription's filter (eq, neq, lt, lte, gt, gte, in, is).
bool passes(const rest::Condition& condition, const json& record) {
  const auto it = record.find(condition.column.name);
  // Returns before the negation is applied, so a negated filter on an absent column does not pass
  // either.
  if (it == record.end()) return false;
  const auto value = as_text(*it);
  bool result = false;
  // The boolean tests look at the JSON type: a text column holding "true" does not pass is.true.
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

// What a client says of a channel: only a plain `true` asks for it to be private.
bool asks_private(const json& config) {
  const auto it = config.find("private");
  return it != config.end() && it->is_boolean() && it->get<bool>();
}

bool event_matches(const std::string& wanted, const std::string& type) { return wanted == "*" || wanted == type; }

// Everyone but the anon role, service_role included, draws on the signed-in share of the pool.
db::Share share_of(const db::Caller& caller) { return caller.role == "anon" ? db::Share::anonymous : db::Share::signed_in; }

// Answers in plain HTTP, as the WebSocket handshake has not happened yet. Errors are ignored
// because the connection is given up either way; the write blocks the calling thread until it
// ends.
void refuse_upgrade(boost::asio::ip::tcp::socket& socket, unsigned status, const std::string& message) {
  auto response = http::make_response(status, json{{"message", message}}.dump());
  response.keep_alive(false);
  response.prepare_payload();
  boost::system::error_code ignored;
  bh::write(socket, response, ignored);
  socket.shutdown(boost::asio::ip::tcp::socket::shutdown_both, ignored);
}

}  // namespace

// The unread budget is set in megabytes and kept in bytes: 8 becomes 8388608. The cast comes first
// so that the product is computed as size_t.
RealtimeService::RealtimeService(const Settings& settings, const Keys& keys, db::Pool& pool)
    : settings_(settings),
      keys_(keys),
      pool_(pool),
      anonymous_(std::make_shared<AnonymousSockets>(static_cast<std::size_t>(settings.realtime_anon_sockets),
                                                    static_cast<std::size_t>(settings.realtime_anon_sockets_per_client))),
      output_budget_(std::make_shared<OutputBudget>(static_cast<std::size_t>(settings.realtime_unread_budget_mb) * 1024 * 1024)) {}

// Destroying a std::thread that is still joinable ends the process, so the listener is joined here
// even if nobody called stop().
RealtimeService::~RealtimeService() { stop(); }

// Route, key and version are checked while the connection still speaks HTTP, so that each refusal
// can carry a status code.
void RealtimeService::accept(boost::asio::ip::tcp::socket socket, http::Request request, std::shared_ptr<void> slot) {
  if (http::request_path(request) != "/realtime/v1/websocket") {
    refuse_upgrade(socket, 404, "no route matched");
    return;
  }
  const std::string query(http::request_query(request));
  const std::string apikey = query_param(query, "apikey");
  // Only the API key is known at this point. A user's token comes later, with a join or an
  // access_token event, and Session::caller_for resolves the caller again.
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
  // No reference is kept here: the coroutine that start() spawns owns the session, and the session
  // owns the slot.
  std::make_shared<Session>(*this, std::move(socket), *version, apikey, std::move(slot))->start(std::move(request));
}

boost::asio::awaitable<std::optional<Authorization>> RealtimeService::authorize(const db::Caller& caller,
                                                                               const std::string& topic,
                                                                               bool asked_private) {
  // The service role needs no probe and keeps the default Permissions, as does a caller on a topic
  // known to be public.
  if (caller.role == "service_role") co_return Authorization{asked_private, Permissions{}};
  // Comparing the optional with false holds only for a remembered public topic. An unknown one
  // gives nullopt, which is not equal to false, and goes on to the database.
  if (!asked_private && known_privacy(topic) == false) co_return Authorization{false, Permissions{}};
  // Caller and topic are references, so the check takes copies and does not depend on them while
  // the coroutine is suspended.
  auto check = [this, caller, topic, asked_private](db::Connection& conn) {
    Authorization found;
    found.is_private = asked_private || topic_is_private(conn, topic);
    if (found.is_private) found.permissions = probe_permissions(conn, caller, topic);
    return found;
  };
  co_return co_await pool_.run(check, std::chrono::milliseconds(settings_.pool_wait_ms), share_of(caller));
}

// Nullopt means not remembered, which callers must keep apart from a remembered false.
std::optional<bool> RealtimeService::known_privacy(const std::string& topic) {
  std::lock_guard lock(privacy_mutex_);
  const auto it = privacy_.find(topic);
  if (it == privacy_.end()) return std::nullopt;
  return it->second;
}

bool RealtimeService::topic_is_private(db::Connection& conn, const std::string& topic) {
  // The lock is released before the query, so two threads may ask about the same new topic. Both
  // store the same answer, since the rule depends on the name only.
  if (const auto known = known_privacy(topic)) return *known;
  const auto answer = conn.exec("select quorl_stand_in.realtime_topic_is_private($1)", {topic});
  const auto* rows = std::get_if<db::Rows>(&answer);
  conn.reset_if_broken();
  // Unknown is private: a topic nobody could check is one nobody may use unchecked.
  if (!rows || rows->rows.empty() || !rows->rows[0][0]) return true;
  // PostgreSQL writes a true boolean as "t". Only a real answer gets this far and is remembered;
  // after a failed query the topic is asked about again next time.
  const bool is_private = *rows->rows[0][0] == "t";
  std::lock_guard lock(privacy_mutex_);
  // Topic names come from clients: what is remembered is bounded.
  if (privacy_.size() >= kRememberedTopics) privacy_.clear();
  privacy_[topic] = is_private;
  return is_private;
}

// What the policies on realtime.messages let the caller do on a private topic, tried in a
// transaction that is rolled back.
Permissions RealtimeService::probe_permissions(db::Connection& conn, const db::Caller& caller, const std::string& topic) {
  // Starts with nothing allowed, so a step that fails leaves its permission refused.
  Permissions allowed{false, false, false, false};
  auto ok = [](const db::Outcome& outcome) { return std::holds_alternative<db::Rows>(outcome); };
  // Runs before the role is switched below, hence with the connection's own rights and not the
  // caller's.
  if (!ok(conn.exec("begin")) || !ok(conn.exec("select quorl_stand_in.realtime_probe($1)", {topic}))) {
    conn.exec("rollback");
    return allowed;
  }
  const auto sub = caller.claims.contains("sub") && caller.claims["sub"].is_string() ? caller.claims["sub"].get<std::string>() : "";
  // The last argument of set_config, true, limits each setting to this transaction. The rollback
  // therefore takes the role and claims off the pooled connection before somebody else uses it.
  const auto configured = conn.exec(
      "select set_config('role', $1, true), set_config('request.jwt.claims', $2, true), "
      "set_config('request.jwt.claim.sub', $3, true), set_config('realtime.topic', $4, true)",
      {caller.role, caller.claims.dump(), sub, topic});
  if (ok(configured)) {
    // Now running as the caller, so row-level security filters the rows. If only a broadcast row
    // comes back, read_broadcast is granted and read_presence stays false.
    const auto readable = conn.exec("select extension from realtime.messages where topic = $1 and event = 'quorl_probe'", {topic});
    if (auto* rows = std::get_if<db::Rows>(&readable)) {
      for (const auto& row : rows->rows) {
        if (row[0] == "broadcast") allowed.read_broadcast = true;
        if (row[0] == "presence") allowed.read_presence = true;
      }
    }
    for (const char* extension : {"broadcast", "presence"}) {
      // A refused insert puts the whole PostgreSQL transaction into a failed state. Returning to
      // the savepoint lets presence still be tried after broadcast was refused, and also removes a
      // row that was written.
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

// Checks the whole batch before sending any of it, so a malformed message gives a 400 with nothing
// delivered. The batch then runs without a database if its topics are all known to be public, and
// otherwise on one pooled connection.
http::Reply RealtimeService::http_broadcast(const http::Request& request) {
  const auto resolved = resolve_caller(http::header(request, "apikey"), http::header(request, "Authorization"), keys_,
                                       now_seconds());
  if (resolved.problem != CallerProblem::none) return http::make_response(401, R"({"message":"Invalid API key or token"})");
  auto body = parse_bounded_json_or_discarded(request.body());
  if (!body.is_object() || !body.contains("messages") || !body["messages"].is_array()) {
    return http::make_response(400, R"({"message":"expected {messages: [...]}"})");
  }
  bool needs_database = false;
  for (const auto& message : body["messages"]) {
    if (!message.is_object() || !message.contains("topic") || !message["topic"].is_string() ||
        !message.contains("event") || !message["event"].is_string()) {
      return http::make_response(400, R"({"message":"each message needs a topic and an event"})");
    }
    // True for private and for unknown topics alike. One unseen topic among nine public ones sends
    // the whole batch through the database.
    needs_database = needs_database || asks_private(message) || known_privacy(message["topic"].get<std::string>()) != false;
  }
  const db::Caller caller = resolved.caller;
  // The closure owns the messages, which are moved out of body; body["messages"] must not be read
  // after this.
  auto send_all = [this, caller, messages = std::move(body["messages"])](db::Connection* conn) {
    for (const auto& message : messages) {
      const auto topic = message["topic"].get<std::string>();
      // A private topic is private whatever the sender says of it.
      const bool is_private = asks_private(message) || (conn && topic_is_private(*conn, topic));
      if (is_private && caller.role != "service_role") {
        // A refused message is skipped while the rest still go out, and the reply stays 202.
        // Without a connection nothing can be probed, which counts as refused.
        if (!conn || !probe_permissions(*conn, caller, topic).write_broadcast) continue;
      }
      // The endpoint takes topic names without the channel prefix: "room" reaches subscribers of
      // "realtime:room". No subscription sent this, hence the null sender.
      hub_.broadcast("realtime:" + topic, message["event"].get<std::string>(), message.value("payload", json::object()), nullptr);
    }
    return http::make_response(202, "");
  };
  // Topics known to be public need no database; the others are checked against their rule first.
  if (!needs_database) return send_all(nullptr);
  return http::database_reply(pool_, std::chrono::milliseconds(settings_.pool_wait_ms), share_of(caller),
                              [send_all](db::Connection& conn) { return send_all(&conn); },
                              http::make_response(503, R"({"message":"the service is busy; try again in a moment"})"));
}

void RealtimeService::start_change_listener(const std::string& conninfo) {
  listener_ = std::thread([this, conninfo] { listen_for_changes(conninfo); });
}

// The order matters: the listener pushes into changes_, so it is joined before the queue stops. It
// notices the flag once its current poll, pause or dispatch ends. The destructor calls this again,
// which is why joinable() is checked.
void RealtimeService::stop() {
  stopping_ = true;
  if (listener_.joinable()) listener_.join();
  changes_.stop();
}

// Uses a connection of its own, because LISTEN is bound to one connection and has to be issued
// again on each new one. The outer loop reconnects, the inner one reads until the connection
// fails.
void RealtimeService::listen_for_changes(std::string conninfo) {
  while (!stopping_) {
    db::Connection conn(conninfo);
    if (!conn.healthy() || !std::holds_alternative<db::Rows>(conn.exec("listen quorl_changes"))) {
      std::this_thread::sleep_for(std::chrono::seconds(1));
      continue;
    }
    while (!stopping_) {
      // The 250 ms limit is there so that stopping_ is looked at even when no change arrives. The
      // result of poll is not needed: PQconsumeInput copes with having no data and returns 0 once
      // the connection is lost.
      pollfd watched{PQsocket(conn.raw()), POLLIN, 0};
      ::poll(&watched, 1, 250);
      if (!PQconsumeInput(conn.raw())) break;
      while (PGnotify* notification = PQnotifies(conn.raw())) {
        // Parsed before the free, since extra points into the memory that PQfreemem releases.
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
  // Positive attnum values leave out system columns such as ctid; dropped columns stay in
  // pg_attribute and are left out by attisdropped.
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

// One instance is shared by the tasks of all callers. It is filled before the first push and only
// read afterwards, so the queue's threads need no lock for it.
struct RealtimeService::Change {
  std::string schema;
  std::string table;
  std::string type;
  json key;
  json data;  // what every subscriber gets, the record aside
  // The placeholders in reread are numbered in the order of params, so the two must be built
  // together.
  std::string reread;
  std::vector<db::Value> params;
};

// A committed change reaches each listener whose own rights let it read the row: the row is read
// again as each distinct caller, so row-level security decides as it does for a query. Those
// re-reads take turns between users, so that one user's many subscriptions (say, under many
// refreshed tokens) hold up only that user's changes.
void RealtimeService::dispatch_change(const json& change) {
  auto listeners = hub_.listeners(change.value("schema", std::string()), change.value("table", std::string()));
  if (listeners.empty()) return;

  auto shared = std::make_shared<Change>();
  shared->schema = change.value("schema", std::string());
  shared->table = change.value("table", std::string());
  shared->type = change.value("type", std::string());
  shared->key = change.value("key", json::object());
  std::string where;
  // The value is pushed first, so the size of params is its placeholder number. A key of {"id": 7,
  // "org": "a"} gives where "id" = $1 and "org" = $2 with the parameters "7" and "a".
  for (auto it = shared->key.begin(); it != shared->key.end(); ++it) {
    shared->params.push_back(as_text(it.value()));
    where += (where.empty() ? " where " : " and ") + rest::quote_identifier(it.key()) + " = $" +
             std::to_string(shared->params.size());
  }
  shared->reread = "select row_to_json(_t)::text from " + rest::quote_identifier(shared->schema) + "." +
                   rest::quote_identifier(shared->table) + " as _t" + where;
  shared->data = {{"schema", shared->schema}, {"table", shared->table},
                  {"commit_timestamp", change.value("commit_timestamp", "")}, {"type", shared->type},
                  {"columns", table_columns(shared->schema, shared->table)}, {"errors", nullptr}};
  // For updates and deletes the old record holds the key columns only.
  if (shared->type != "INSERT") shared->data["old_record"] = shared->key;

  std::map<std::string, std::vector<Hub::Listener>> by_caller;
  for (auto& listener : listeners) {
    // JSON objects are dumped with sorted keys, so equal claims give equal text and share one
    // re-read. A refreshed token has other claims and forms its own group.
    by_caller[listener.caller.role + "\n" + listener.caller.claims.dump()].push_back(std::move(listener));
  }
  for (auto& [caller_key, group] : by_caller) {
    const auto& caller = group.front().caller;
    const auto sub = caller.claims.find("sub");
    // Coarser than the grouping above: two tokens of one user make two groups but wait in the same
    // line. Callers without a sub share one line per role.
    const std::string user = caller.role + "\n" + (sub != caller.claims.end() && sub->is_string() ? sub->get<std::string>() : "");
    // The group is copied, not moved, because the loop below still needs it when the push is
    // refused.
    auto task = [this, shared, group] { deliver_change(*shared, group); };
    if (!changes_.push(user, std::move(task))) {
      // Too far behind to catch up event by event: closed, its client reconnects and reads anew.
      for (const auto& listener : group) {
        if (auto peer = listener.subscription->peer.lock()) peer->close();
      }
    }
  }
}

// Runs on a queue thread, once per distinct caller and change, and does one re-read however many
// subscriptions the group has.
void RealtimeService::deliver_change(const Change& change, const std::vector<Hub::Listener>& group) {
  json data = change.data;
  if (change.type != "DELETE") {
    auto lease = pool_.acquire();
    // Reads the row as it stands now, not as it was at commit: if it has been deleted since, no
    // row comes back and this change is not sent. The first listener's caller serves for the
    // group, as role and claims are equal throughout.
    auto outcome = db::read_as(*lease, group.front().caller, 10000, change.reread, change.params);
    auto* rows = std::get_if<db::Rows>(&outcome);
    if (!rows || rows->rows.empty() || !rows->rows[0][0]) return;  // not visible to this caller
    data["record"] = parse_bounded_json_or_discarded(*rows->rows[0][0], kStoredJsonDepthLimit);
    if (data["record"].is_discarded()) return;
  }
  // A deleted row cannot be read again, so its filters see the key columns alone.
  const json& matched_against = change.type == "DELETE" ? change.key : data["record"];
  for (const auto& listener : group) {
    // A subscription gets one message listing all its matching bindings: if 4 and 5 match, ids is
    // [4,5]. With no match it gets nothing.
    json ids = json::array();
    for (const auto& binding : listener.subscription->bindings) {
      if (!event_matches(binding.event, change.type)) continue;
      if ((binding.schema != change.schema && binding.schema != "*") ||
          (binding.table != change.table && binding.table != "*" && !binding.table.empty())) {
        continue;
      }
      if (binding.condition && !passes(*binding.condition, matched_against)) continue;
      ids.push_back(binding.id);
    }
    if (ids.empty()) continue;
    // The session may have ended since the change was queued. Each message is encoded for the
    // peer's own version, as one group can mix v1 and v2 clients.
    if (auto peer = listener.subscription->peer.lock()) {
      Message message{std::nullopt, std::nullopt, listener.subscription->topic, "postgres_changes",
                      {{"ids", std::move(ids)}, {"data", data}}};
      peer->deliver({encode_text(message, peer->version()), false});
    }
  }
}

}  // namespace quorl::cloud::realtime
