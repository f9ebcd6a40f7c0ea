#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quorl::cloud::rest {

// The parsed form of a REST request's query string: which columns, which rows, in what order.
// Names are as the client wrote them; the SQL builder checks them against the schema.

struct JsonStep {
  std::string key;
  bool as_text = false;  // ->> rather than ->
};

// A column, optionally followed by a JSON path (data->a->>b).
struct ColumnRef {
  std::string name;
  std::vector<JsonStep> path;
};

struct SelectItem {
  bool star = false;
  ColumnRef column;
  std::string alias;  // empty: PostgREST's default name (the column, or the last path key)
};

enum class FilterOp { eq, neq, gt, gte, lt, lte, like, ilike, match, imatch, is, in };

enum class IsValue { null, true_, false_, unknown };

struct Condition {
  ColumnRef column;
  FilterOp op = FilterOp::eq;
  bool negated = false;
  std::vector<std::string> values;  // one value, or the list of `in`
  IsValue is_value = IsValue::null;
};

struct FilterNode {
  enum class Kind { condition, all_of, any_of } kind = Kind::condition;
  bool negated = false;  // for all_of / any_of
  Condition condition;
  std::vector<FilterNode> children;
};

struct OrderTerm {
  ColumnRef column;
  bool descending = false;
  std::optional<bool> nulls_first;
};

struct Query {
  std::vector<SelectItem> select;           // empty: every column
  std::vector<FilterNode> filters;          // all must hold
  std::vector<OrderTerm> order;
  std::optional<std::int64_t> limit;
  std::optional<std::int64_t> offset;
  std::vector<std::string> on_conflict;     // upsert target
  std::optional<std::vector<std::string>> columns;  // insert/update columns named by the client
  std::vector<std::pair<std::string, std::string>> rpc_arguments;  // other parameters of a GET rpc
};

}  // namespace quorl::cloud::rest
