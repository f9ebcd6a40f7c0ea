#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "rest/query.h"
#include "rest/schema.h"

namespace quorl::cloud::rest {

// One SQL statement with its bound values. Every statement answers one row of three columns:
// the JSON body as text (null when nothing is returned), the number of rows it read or
// changed, and the exact total when asked (else null). Values never enter the SQL text; names do
// only after they were found in the schema.
struct Statement {
  std::string sql;
  std::vector<std::optional<std::string>> params;
};

// A refusal in PostgREST's terms.
struct RequestError {
  int status = 400;
  std::string code;
  std::string message;
  std::string details;
  std::string hint;
};

enum class Conflict { none, merge, ignore };

struct WriteOptions {
  bool representation = false;
  Conflict on_conflict = Conflict::none;
  bool missing_default = false;
};

using Built = std::variant<Statement, RequestError>;

Built build_select(const Table& table, const Query& query, int row_cap, bool count_exact);
Built build_insert(const Table& table, const Query& query, const nlohmann::json& body, const WriteOptions& options);
Built build_update(const Table& table, const Query& query, const nlohmann::json& body, const WriteOptions& options);
Built build_delete(const Table& table, const Query& query, const WriteOptions& options);

// Picks the overload of NAME that takes exactly these named arguments, or says none does.
std::variant<const Function*, RequestError> resolve_function(const Schema& schema, const std::string& name,
                                                             const std::vector<std::string>& argument_names);
Built build_call(const Function& function, const nlohmann::json& arguments);
// The same from a JSON object's text and the names of its members: the text goes to the database
// as it is, never parsed into a value here.
Built build_call(const Function& function, const std::vector<std::string>& given, std::string_view arguments_json);

std::string quote_identifier(const std::string& name);

}  // namespace quorl::cloud::rest
