/*
 * Supplies a fixed schema and a shortcut from raw query string to parsed Query, shared by tests of
 * the REST layer.
 */
#pragma once

#include "rest/query_parser.h"
#include "rest/schema.h"

namespace quorl::cloud::rest::testing {

// A small table and two procedures, enough to exercise every branch of the SQL builder.
inline Schema fixture_schema() {
  Schema schema;
  Table notes;
  notes.name = "notes";
  notes.columns = {{"id", "bigint"}, {"owner", "uuid"}, {"title", "text"}, {"data", "jsonb"},
                   {"created_at", "timestamp with time zone"}};
  notes.primary_key = {"id"};
  schema.tables.emplace("notes", notes);
  schema.functions.emplace("add", Function{"add", {{"a", "integer"}, {"b", "integer"}}, 1, ReturnKind::scalar, true});
  // A second "add" under the same key, so a lookup by name finds two overloads that differ in
  // arguments and return kind.
  schema.functions.emplace("add", Function{"add", {{"x", "text"}}, 0, ReturnKind::set, false});
  return schema;
}

inline Query parse_or_die(const std::string& raw, bool for_procedure = false) {
  // std::get throws if either step returned an error, so callers must pass a valid query.
  auto params = split_query_string(raw);
  auto parsed = parse_query(std::get<0>(params), for_procedure);
  return std::get<Query>(parsed);
}

}  // namespace quorl::cloud::rest::testing
