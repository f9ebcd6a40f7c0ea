#include "rest/sql_builder.h"

#include <algorithm>
#include <map>
#include <set>

#include "core/member_spans.h"

namespace quorl::cloud::rest {
namespace {

constexpr const char* kTarget = "_t";
// Rows of one insert that leave out columns (missing=default) are grouped by the columns they
// carry; this many groups at most.
constexpr std::size_t kMaxColumnSets = 32;

RequestError unknown_column(const Table& table, const std::string& column) {
  return {400, "42703", "column " + table.name + "." + column + " does not exist", "", ""};
}

RequestError missing_body_column(const Table& table, const std::string& column) {
  return {400, "PGRST204", "Could not find the '" + column + "' column of '" + table.name + "' in the schema cache", "",
          ""};
}

bool all_digits(const std::string& text) {
  return !text.empty() && text.size() < 10 && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

class Builder {
 public:
  explicit Builder(const Table& table) : table_(table) {}

  std::string bind(std::optional<std::string> value) {
    params_.push_back(std::move(value));
    return "$" + std::to_string(params_.size());
  }

  std::variant<std::string, RequestError> column(const ColumnRef& ref) {
    if (!table_.find(ref.name)) return unknown_column(table_, ref.name);
    std::string sql = std::string(kTarget) + "." + quote_identifier(ref.name);
    for (const auto& step : ref.path) {
      sql += step.as_text ? "->>" : "->";
      // A whole number indexes an array; anything else is a key, bound like any value.
      sql += all_digits(step.key) ? step.key : bind(step.key) + "::text";
    }
    return sql;
  }

  std::variant<std::string, RequestError> condition(const Condition& c) {
    auto target = column(c.column);
    if (auto* e = std::get_if<RequestError>(&target)) return *e;
    const auto& lhs = std::get<std::string>(target);
    std::string sql;
    switch (c.op) {
      case FilterOp::is: {
        static const char* words[] = {"null", "true", "false", "unknown"};
        sql = lhs + " is " + words[static_cast<int>(c.is_value)];
        break;
      }
      case FilterOp::in: {
        if (c.values.empty()) {
          sql = "false";
          break;
        }
        sql = lhs + " in (";
        for (std::size_t i = 0; i < c.values.size(); ++i) sql += (i ? ", " : "") + bind(c.values[i]);
        sql += ")";
        break;
      }
      default: {
        static const char* operators[] = {" = ", " <> ", " > ", " >= ", " < ", " <= ", " like ", " ilike ", " ~ ", " ~* "};
        sql = lhs + operators[static_cast<int>(c.op)] + bind(c.values.front());
      }
    }
    return c.negated ? "not (" + sql + ")" : sql;
  }

  std::variant<std::string, RequestError> filter(const FilterNode& node) {
    if (node.kind == FilterNode::Kind::condition) return condition(node.condition);
    const char* joiner = node.kind == FilterNode::Kind::any_of ? " or " : " and ";
    std::string sql;
    for (const auto& child : node.children) {
      auto part = filter(child);
      if (auto* e = std::get_if<RequestError>(&part)) return *e;
      sql += (sql.empty() ? "" : joiner) + ("(" + std::get<std::string>(part) + ")");
    }
    if (sql.empty()) sql = node.kind == FilterNode::Kind::any_of ? "false" : "true";
    return node.negated ? "not (" + sql + ")" : sql;
  }

  std::variant<std::string, RequestError> where(const std::vector<FilterNode>& filters) {
    std::string sql;
    for (const auto& node : filters) {
      auto part = filter(node);
      if (auto* e = std::get_if<RequestError>(&part)) return *e;
      sql += (sql.empty() ? " where " : " and ") + ("(" + std::get<std::string>(part) + ")");
    }
    return sql;
  }

  std::variant<std::string, RequestError> order(const std::vector<OrderTerm>& terms) {
    std::string sql;
    for (const auto& term : terms) {
      auto expr = column(term.column);
      if (auto* e = std::get_if<RequestError>(&expr)) return *e;
      sql += (sql.empty() ? " order by " : ", ") + std::get<std::string>(expr) + (term.descending ? " desc" : " asc");
      if (term.nulls_first) sql += *term.nulls_first ? " nulls first" : " nulls last";
    }
    return sql;
  }

  // The select list over the target alias; empty select means every column.
  std::variant<std::string, RequestError> select_list(const std::vector<SelectItem>& items) {
    if (items.empty()) return std::string(kTarget) + ".*";
    std::string sql;
    for (const auto& item : items) {
      if (!sql.empty()) sql += ", ";
      if (item.star) {
        sql += std::string(kTarget) + ".*";
        continue;
      }
      auto expr = column(item.column);
      if (auto* e = std::get_if<RequestError>(&expr)) return *e;
      const std::string name = !item.alias.empty()        ? item.alias
                               : item.column.path.empty() ? item.column.name
                                                          : item.column.path.back().key;
      sql += std::get<std::string>(expr) + " as " + quote_identifier(name);
    }
    return sql;
  }

  Statement finish(std::string sql) { return {std::move(sql), std::move(params_)}; }

 private:
  const Table& table_;
  std::vector<std::optional<std::string>> params_;
};

std::string qualified(const Table& table) { return "public." + quote_identifier(table.name); }

// The body's rows as the representation the client asked for, or just their count.
std::string wrap_write(const std::string& changes, const std::string& select_list, bool representation) {
  if (!representation) return "with _m as (" + changes + ") select null::text, count(*), null::bigint from _m";
  return "with _m as (" + changes + ") select coalesce(json_agg(_r), '[]')::text, count(*), null::bigint from (select " +
         select_list + " from _m as " + kTarget + ") _r";
}

std::variant<std::vector<nlohmann::json>, RequestError> body_rows(const nlohmann::json& body) {
  std::vector<nlohmann::json> rows;
  if (body.is_object()) {
    rows.push_back(body);
  } else if (body.is_array()) {
    for (const auto& row : body) {
      if (!row.is_object()) return RequestError{400, "PGRST102", "All object keys must match", "", ""};
      rows.push_back(row);
    }
  } else {
    return RequestError{400, "PGRST102", "Empty or invalid json", "", ""};
  }
  return rows;
}

std::vector<std::string> keys_of(const nlohmann::json& row) {
  std::vector<std::string> keys;
  for (auto it = row.begin(); it != row.end(); ++it) keys.push_back(it.key());
  return keys;
}

}  // namespace

std::string quote_identifier(const std::string& name) {
  std::string out = "\"";
  for (const char c : name) {
    if (c == '"') out += '"';
    if (c != '\0') out += c;
  }
  return out + "\"";
}

Built build_select(const Table& table, const Query& query, int row_cap, bool count_exact) {
  Builder b(table);
  auto list = b.select_list(query.select);
  if (auto* e = std::get_if<RequestError>(&list)) return *e;
  auto where = b.where(query.filters);
  if (auto* e = std::get_if<RequestError>(&where)) return *e;
  auto order = b.order(query.order);
  if (auto* e = std::get_if<RequestError>(&order)) return *e;
  const std::int64_t limit = std::min<std::int64_t>(query.limit.value_or(row_cap), row_cap);
  const std::string from = " from " + qualified(table) + " as " + kTarget + std::get<std::string>(where);
  std::string sql = "select coalesce(json_agg(_r), '[]')::text, count(*), " +
                    (count_exact ? "(select count(*)" + from + ")" : std::string("null::bigint")) + " from (select " +
                    std::get<std::string>(list) + from + std::get<std::string>(order) + " limit " +
                    std::to_string(limit) + " offset " + std::to_string(query.offset.value_or(0)) + ") _r";
  return b.finish(std::move(sql));
}

Built build_insert(const Table& table, const Query& query, const nlohmann::json& body, const WriteOptions& options) {
  auto parsed = body_rows(body);
  if (auto* e = std::get_if<RequestError>(&parsed)) return *e;
  const auto& rows = std::get<std::vector<nlohmann::json>>(parsed);
  Builder b(table);
  auto list = b.select_list(query.select);
  if (auto* e = std::get_if<RequestError>(&list)) return *e;

  // The columns written: those the client named, else the first row's keys, which every row
  // must then share.
  std::vector<std::string> columns = query.columns ? *query.columns
                                     : rows.empty() ? std::vector<std::string>{}
                                                    : keys_of(rows.front());
  if (!query.columns) {
    const std::set<std::string> expected(columns.begin(), columns.end());
    for (const auto& row : rows) {
      const auto keys = keys_of(row);
      if (std::set<std::string>(keys.begin(), keys.end()) != expected) {
        return RequestError{400, "PGRST102", "All object keys must match", "", ""};
      }
    }
  }
  for (const auto& c : columns) {
    if (!table.find(c)) return missing_body_column(table, c);
  }

  std::vector<std::string> conflict_target = query.on_conflict.empty() ? table.primary_key : query.on_conflict;
  for (const auto& c : conflict_target) {
    if (!table.find(c)) return unknown_column(table, c);
  }

  // Rows that leave out columns get the columns' defaults; rows are grouped by the columns they
  // carry so that each group is one INSERT.
  std::vector<std::pair<std::vector<std::string>, nlohmann::json>> groups;
  for (const auto& row : rows) {
    std::vector<std::string> present;
    for (const auto& c : columns) {
      if (!options.missing_default || row.contains(c)) present.push_back(c);
    }
    auto group = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == present; });
    if (group == groups.end() && groups.size() == kMaxColumnSets) {
      // Each set becomes one INSERT of the statement, and planning many of them holds a
      // connection for seconds.
      return RequestError{400, "PGRST102", "Too many different sets of columns in one insert",
                          "The rows leave out more than " + std::to_string(kMaxColumnSets) + " different sets of columns",
                          "Send rows with the same columns together."};
    }
    if (group == groups.end()) {
      groups.emplace_back(present, nlohmann::json::array());
      group = std::prev(groups.end());
    }
    group->second.push_back(row);
  }
  if (groups.empty()) return Statement{"select '[]'::text, 0::bigint, null::bigint", {}};

  std::string ctes;
  std::string unions;
  for (std::size_t g = 0; g < groups.size(); ++g) {
    const auto& [present, group_rows] = groups[g];
    std::string insert = "insert into " + qualified(table) + " as " + kTarget;
    if (present.empty()) {
      // A select of no columns fills every column with its default, one row per element.
      insert += " select from json_array_elements(" + b.bind(group_rows.dump()) + "::json)";
    } else {
      std::string names;
      for (const auto& c : present) names += (names.empty() ? "" : ", ") + quote_identifier(c);
      insert += " (" + names + ") select " + names + " from json_populate_recordset(null::" + qualified(table) + ", " +
                b.bind(group_rows.dump()) + "::json)";
    }
    if (options.on_conflict != Conflict::none && !conflict_target.empty()) {
      std::string target;
      for (const auto& c : conflict_target) target += (target.empty() ? "" : ", ") + quote_identifier(c);
      std::string updates;
      if (options.on_conflict == Conflict::merge) {
        for (const auto& c : present) {
          if (std::find(conflict_target.begin(), conflict_target.end(), c) != conflict_target.end()) continue;
          updates += (updates.empty() ? "" : ", ") + quote_identifier(c) + " = excluded." + quote_identifier(c);
        }
      }
      insert += " on conflict (" + target + ") do " + (updates.empty() ? "nothing" : "update set " + updates);
    }
    insert += " returning " + std::string(kTarget) + ".*";
    const std::string name = "_m" + std::to_string(g);
    ctes += (ctes.empty() ? "" : ", ") + name + " as (" + insert + ")";
    unions += (unions.empty() ? "" : " union all ") + ("select * from " + name);
  }
  std::string sql = "with " + ctes + ", _m as (" + unions + ") ";
  if (options.representation) {
    sql += "select coalesce(json_agg(_r), '[]')::text, count(*), null::bigint from (select " +
           std::get<std::string>(list) + " from _m as " + kTarget + ") _r";
  } else {
    sql += "select null::text, count(*), null::bigint from _m";
  }
  return b.finish(std::move(sql));
}

Built build_update(const Table& table, const Query& query, const nlohmann::json& body, const WriteOptions& options) {
  if (!body.is_object()) return RequestError{400, "PGRST102", "Empty or invalid json", "", ""};
  Builder b(table);
  std::vector<std::string> columns = query.columns ? *query.columns : keys_of(body);
  if (columns.empty()) return Statement{"select '[]'::text, 0::bigint, null::bigint", {}};
  for (const auto& c : columns) {
    if (!table.find(c)) return missing_body_column(table, c);
  }
  auto list = b.select_list(query.select);
  if (auto* e = std::get_if<RequestError>(&list)) return *e;
  std::string assignments;
  for (const auto& c : columns) {
    assignments += (assignments.empty() ? "" : ", ") + quote_identifier(c) + " = _src." + quote_identifier(c);
  }
  const std::string source = b.bind(body.dump());
  auto where = b.where(query.filters);
  if (auto* e = std::get_if<RequestError>(&where)) return *e;
  const std::string changes = "update " + qualified(table) + " as " + kTarget + " set " + assignments +
                              " from (select * from json_populate_record(null::" + qualified(table) + ", " + source +
                              "::json)) _src" + std::get<std::string>(where) + " returning " + kTarget + ".*";
  return b.finish(wrap_write(changes, std::get<std::string>(list), options.representation));
}

Built build_delete(const Table& table, const Query& query, const WriteOptions& options) {
  Builder b(table);
  auto list = b.select_list(query.select);
  if (auto* e = std::get_if<RequestError>(&list)) return *e;
  auto where = b.where(query.filters);
  if (auto* e = std::get_if<RequestError>(&where)) return *e;
  const std::string changes = "delete from " + qualified(table) + " as " + kTarget + std::get<std::string>(where) +
                              " returning " + kTarget + ".*";
  return b.finish(wrap_write(changes, std::get<std::string>(list), options.representation));
}

std::variant<const Function*, RequestError> resolve_function(const Schema& schema, const std::string& name,
                                                             const std::vector<std::string>& argument_names) {
  const std::set<std::string> given(argument_names.begin(), argument_names.end());
  const auto [first, last] = schema.functions.equal_range(name);
  for (auto it = first; it != last; ++it) {
    const Function& f = it->second;
    std::set<std::string> accepted;
    std::set<std::string> required;
    for (std::size_t i = 0; i < f.arguments.size(); ++i) {
      accepted.insert(f.arguments[i].name);
      if (static_cast<int>(i) < static_cast<int>(f.arguments.size()) - f.default_count) required.insert(f.arguments[i].name);
    }
    const bool all_known = std::includes(accepted.begin(), accepted.end(), given.begin(), given.end());
    const bool all_required = std::includes(given.begin(), given.end(), required.begin(), required.end());
    if (all_known && all_required) return &f;
  }
  std::string listed;
  for (const auto& n : given) listed += (listed.empty() ? "" : ", ") + n;
  return RequestError{404, "PGRST202",
                      "Could not find the function " + schema.name + "." + name +
                          (given.empty() ? " without parameters" : "(" + listed + ")") + " in the schema cache",
                      "Searched for the function " + schema.name + "." + name +
                          (given.empty() ? " without parameters" : " with parameters " + listed) +
                          ", but no matches were found in the schema cache.",
                      ""};
}

Built build_call(const Function& function, const nlohmann::json& arguments) {
  return build_call(function, keys_of(arguments), arguments.dump());
}

namespace {

// The members whose values go to the database on their own instead of inside the record: JSON
// objects and arrays given for json or jsonb arguments. Taken out of the record, a project bundle
// of tens of megabytes is read once, as the argument's own value, where the record would have
// been read whole and then each of its members again. A name given twice counts as its last
// value, as in the record; any name written with an escape leaves every member in the record.
std::set<std::string> members_apart(const Function& function, const std::set<std::string>& named,
                                    const std::vector<MemberSpan>& members) {
  std::map<std::string_view, std::string_view> last;
  for (const auto& member : members) last[member.name] = member.value;
  std::set<std::string> apart;
  for (const auto& argument : function.arguments) {
    if (!named.count(argument.name) || (argument.type != "json" && argument.type != "jsonb")) continue;
    const auto found = last.find(argument.name);
    if (found != last.end() && !found->second.empty() && (found->second[0] == '{' || found->second[0] == '[')) {
      apart.insert(argument.name);
    }
  }
  return apart;
}

// The object's text without the members set apart.
std::string record_without(const std::vector<MemberSpan>& members, const std::set<std::string>& apart) {
  std::string record = "{";
  for (const auto& member : members) {
    if (apart.count(std::string(member.name))) continue;
    if (record.size() > 1) record += ',';
    record += member.text;
  }
  return record + "}";
}

}  // namespace

Built build_call(const Function& function, const std::vector<std::string>& given, std::string_view arguments_json) {
  const std::set<std::string> named(given.begin(), given.end());
  const auto members = member_spans(arguments_json);
  const std::set<std::string> apart = members ? members_apart(function, named, *members) : std::set<std::string>{};
  // The record, when some argument travels in it, is the first value; those set apart follow.
  const bool with_record = std::any_of(function.arguments.begin(), function.arguments.end(), [&](const auto& argument) {
    return named.count(argument.name) && !apart.count(argument.name);
  });
  std::vector<std::optional<std::string>> params(with_record ? 1 : 0);
  std::string record_columns;
  std::string call_arguments;
  for (const auto& argument : function.arguments) {
    if (!named.count(argument.name)) continue;
    call_arguments += call_arguments.empty() ? "" : ", ";
    if (apart.count(argument.name)) {
      std::string_view value;
      for (const auto& member : *members) {
        if (member.name == argument.name) value = member.value;
      }
      params.emplace_back(std::string(value));
      call_arguments += quote_identifier(argument.name) + " => $" + std::to_string(params.size()) + "::" + argument.type;
      continue;
    }
    record_columns += (record_columns.empty() ? "" : ", ") + quote_identifier(argument.name) + " " + argument.type;
    call_arguments += quote_identifier(argument.name) + " => _a." + quote_identifier(argument.name);
  }
  // The other arguments travel as one JSON value that PostgreSQL itself converts to the declared types.
  std::string from;
  if (with_record) {
    params[0] = apart.empty() ? std::string(arguments_json) : record_without(*members, apart);
    from = " from json_to_record($1::json) as _a(" + record_columns + ")";
  }
  const std::string call = "public." + quote_identifier(function.name) + "(" + call_arguments + ")";
  std::string sql;
  switch (function.returns) {
    case ReturnKind::set:
      sql = "select coalesce(json_agg(_f), '[]')::text, count(*), null::bigint" +
            (from.empty() ? " from " : from + " cross join lateral ") + call + " as _f";
      break;
    case ReturnKind::composite:
      sql = "select to_json(_f)::text, 1::bigint, null::bigint" + (from.empty() ? " from " : from + " cross join lateral ") +
            call + " as _f";
      break;
    case ReturnKind::scalar:
      sql = "select to_json(" + call + ")::text, 1::bigint, null::bigint" + from;
      break;
    case ReturnKind::void_:
      // In FROM, so the planner runs it: a void result that nothing reads would be dropped from
      // a select list, and with it the checks the procedure makes.
      sql = "select null::text, 0::bigint, null::bigint" + (from.empty() ? " from " : from + " cross join lateral ") +
            call + " as _f";
      break;
  }
  return Statement{std::move(sql), std::move(params)};
}

}  // namespace quorl::cloud::rest
