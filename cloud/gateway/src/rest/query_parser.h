#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "rest/query.h"

namespace quorl::cloud::rest {

struct ParseError {
  std::string message;
  std::string details;
};

// Splits a raw query string into decoded name/value pairs ('+' is a blank, as form encoding has it).
std::variant<std::vector<std::pair<std::string, std::string>>, ParseError> split_query_string(std::string_view raw);

// Reads PostgREST's query dialect. Parameters that are not a reserved word or a filter are
// refused for tables and kept as arguments for procedures.
std::variant<Query, ParseError> parse_query(const std::vector<std::pair<std::string, std::string>>& params,
                                            bool for_procedure);

// Exposed for tests and for reuse by the realtime filter syntax (col=eq.value).
std::variant<ColumnRef, ParseError> parse_column_ref(std::string_view text);
std::variant<Condition, ParseError> parse_condition_value(const ColumnRef& column, std::string_view text);

}  // namespace quorl::cloud::rest
