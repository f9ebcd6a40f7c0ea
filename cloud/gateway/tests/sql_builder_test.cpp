/*
 * Feeds query strings and JSON to the SQL builders and checks the result without running any SQL.
 * A builder returns a Statement or a RequestError in one variant: accepted input is unwrapped with
 * built, refused input is judged by its error code. SQL text is matched by substring, bound values
 * by their position in params.
 */
#include <gtest/gtest.h>

#include "fixture_schema.h"
#include "rest/sql_builder.h"

namespace quorl::cloud::rest {
namespace {

using testing::fixture_schema;
using testing::parse_or_die;

// The schema is static so that the returned reference outlives the call. The lookup is
// dereferenced unchecked, so the fixture schema has to define notes.
const Table& notes() {
  static const Schema schema = fixture_schema();
  return *schema.table("notes");
}

// An error is first logged as a non-fatal failure; std::get then throws std::bad_variant_access,
// which ends the test before a missing statement is used.
Statement built(const Built& b) {
  if (auto* e = std::get_if<RequestError>(&b)) ADD_FAILURE() << e->code << " " << e->message;
  return std::get<Statement>(b);
}

TEST(SqlBuilder, ValuesAreBoundAndNeverWrittenIntoTheSql) {
  const std::string hostile = "x'); drop table notes; --";
  // Percent-decoded, the second filter compares JSON key k' with the items a and "b,c", the quotes
  // keeping the comma inside one item. Params should run hostile title, k', a, then b,c at index
  // 3.
  const auto statement = built(build_select(
      notes(), parse_or_die("select=id,t:title&title=eq." + hostile + "&data->>k%27=in.(a,%22b,c%22)"), 1000, false));
  EXPECT_EQ(statement.sql.find("drop table"), std::string::npos);
  EXPECT_EQ(statement.params.front(), hostile);
  EXPECT_EQ(statement.params[1], "k'") << "JSON keys are bound too";
  EXPECT_EQ(statement.params[3], "b,c");
}

TEST(SqlBuilder, NamesOutsideTheSchemaAreRefused) {
  struct Case {
    const char* query;
    const char* code;
  };
  const Case reads[] = {
      {"select=nope", "42703"},
      {"nope=eq.1", "42703"},
      {"order=nope.desc", "42703"},
      {"or=(id.eq.1,and(nope.eq.2))", "42703"},
  };
  for (const auto& c : reads) {
    const auto b = build_select(notes(), parse_or_die(c.query), 1000, false);
    ASSERT_TRUE(std::holds_alternative<RequestError>(b)) << c.query;
    EXPECT_EQ(std::get<RequestError>(b).code, c.code) << c.query;
  }
  // The second key holds a double quote, which would end a quoted identifier if it reached the SQL
  // unescaped.
  const auto insert = build_insert(notes(), Query{}, {{"title", "a"}, {"secret\"col", 1}}, {});
  ASSERT_TRUE(std::holds_alternative<RequestError>(insert));
  EXPECT_EQ(std::get<RequestError>(insert).code, "PGRST204");
}

TEST(SqlBuilder, ReadsAreCappedAndCountedOnRequest) {
  // The third argument is the row cap, so 5000 is lowered to 1000 while the offset stays. The
  // fourth asks for a total.
  const auto capped = built(build_select(notes(), parse_or_die("limit=5000&offset=10"), 1000, false));
  EXPECT_NE(capped.sql.find("limit 1000 offset 10"), std::string::npos);
  EXPECT_EQ(capped.sql.find("select count(*) from"), std::string::npos);
  const auto counted = built(build_select(notes(), parse_or_die("limit=20&title=eq.a"), 1000, true));
  EXPECT_NE(counted.sql.find("limit 20"), std::string::npos);
  // The count has a where of its own, so the total covers the matching rows and not just the page
  // of 20.
  EXPECT_NE(counted.sql.find("(select count(*) from public.\"notes\" as _t where"), std::string::npos);
}

TEST(SqlBuilder, InsertRowsMustShareKeysUnlessColumnsAreNamed) {
  const nlohmann::json rows = nlohmann::json::array({{{"title", "a"}}, {{"title", "b"}, {"owner", nullptr}}});
  const auto mismatched = build_insert(notes(), Query{}, rows, {});
  ASSERT_TRUE(std::holds_alternative<RequestError>(mismatched));
  EXPECT_EQ(std::get<RequestError>(mismatched).code, "PGRST102");

  // With missing=default a row that leaves a column out gets its default: one INSERT per shape.
  WriteOptions defaults;
  defaults.missing_default = true;
  const auto grouped = built(build_insert(notes(), parse_or_die("columns=%22title%22,%22owner%22"), rows, defaults));
  // The rows have the shapes title and title with owner, an explicit null counting as given, hence
  // two inserts with one parameter each.
  EXPECT_EQ(grouped.params.size(), 2u);
  EXPECT_NE(grouped.sql.find("(\"title\") select \"title\""), std::string::npos);
  EXPECT_NE(grouped.sql.find("(\"title\", \"owner\") select"), std::string::npos);
}

TEST(SqlBuilder, UpsertUpdatesEveryColumnButTheConflictTarget) {
  WriteOptions merge;
  merge.on_conflict = Conflict::merge;
  merge.representation = true;
  const auto statement =
      built(build_insert(notes(), parse_or_die("on_conflict=id&select=id"), {{"id", 1}, {"title", "t"}}, merge));
  // Only title is set, because id is the conflict target; excluded is PostgreSQL's name for the
  // row proposed for insertion.
  EXPECT_NE(statement.sql.find("on conflict (\"id\") do update set \"title\" = excluded.\"title\""), std::string::npos);
  WriteOptions ignore;
  ignore.on_conflict = Conflict::ignore;
  EXPECT_NE(built(build_insert(notes(), Query{}, {{"id", 1}}, ignore)).sql.find("do nothing"), std::string::npos);
}

TEST(SqlBuilder, ProceduresResolveByArgumentNames) {
  // Has to outlive with_default, which points to a Function and is used until build_call.
  const Schema schema = fixture_schema();
  auto with_default = resolve_function(schema, "add", {"a"});
  ASSERT_TRUE(std::holds_alternative<const Function*>(with_default));
  EXPECT_EQ(std::get<const Function*>(with_default)->arguments.size(), 2u);
  EXPECT_EQ(std::get<const Function*>(resolve_function(schema, "add", {"x"}))->returns, ReturnKind::set);
  // b alone leaves out a, a with x mixes the arguments of two overloads, and zzz belongs to
  // neither.
  for (const std::vector<std::string>& wrong : {std::vector<std::string>{"b"}, {"a", "x"}, {"a", "zzz"}}) {
    const auto refused = resolve_function(schema, "add", wrong);
    ASSERT_TRUE(std::holds_alternative<RequestError>(refused));
    EXPECT_EQ(std::get<RequestError>(refused).code, "PGRST202");
    EXPECT_EQ(std::get<RequestError>(refused).status, 404);
  }
  // Only a is given, so the record and the call name it and the second argument is left to its
  // default.
  const auto call = built(build_call(*std::get<const Function*>(with_default), {{"a", 2}}));
  EXPECT_NE(call.sql.find("json_to_record($1::json) as _a(\"a\" integer)"), std::string::npos);
  EXPECT_NE(call.sql.find("\"a\" => _a.\"a\""), std::string::npos);
}

}  // namespace
}  // namespace quorl::cloud::rest

namespace quorl::cloud::rest {
namespace {

// Objects and arrays given for json and jsonb arguments reach the database as values of their own;
// everything else still travels in the record, which takes a repeated name's last value.
TEST(SqlBuilder, JsonObjectsAndArraysOfJsonArgumentsAreBoundApart) {
  const Function save{"save", {{"p_id", "integer"}, {"p_bundle", "json"}, {"p_ops", "jsonb"}}, 0, ReturnKind::scalar, true};
  struct Case {
    std::vector<std::string> given;
    std::string body;
    std::vector<std::string> params;
    std::vector<std::string> in_sql;
  };
  // In the first case p_id stays in the record as $1 and the JSON values become $2 and $3; the
  // brace inside a string must not end the object early. With p_bundle alone no record is left, so
  // it is $1. A null stays in the record. For a repeated p_bundle the last value decides whether
  // it is bound apart. A key written with an escape sends the whole body into the record, even
  // with an object in p_bundle.
  const Case cases[] = {
      {{"p_bundle", "p_id", "p_ops"},
       R"({"p_id": 1, "p_bundle": {"a": [1, "}"]}, "p_ops": [{"op": "x"}]})",
       {R"({"p_id": 1})", R"({"a": [1, "}"]})", R"([{"op": "x"}])"},
       {R"(json_to_record($1::json) as _a("p_id" integer))", R"("p_bundle" => $2::json)", R"("p_ops" => $3::jsonb)"}},
      {{"p_bundle"}, R"({"p_bundle": {"x": 1}})", {R"({"x": 1})"}, {R"(public."save"("p_bundle" => $1::json))"}},
      {{"p_bundle", "p_id"},
       R"({"p_bundle": null, "p_id": 1})",
       {R"({"p_bundle": null, "p_id": 1})"},
       {R"(_a("p_id" integer, "p_bundle" json))"}},
      {{"p_bundle"}, R"({"p_bundle": {"x": 1}, "p_bundle": "s"})", {R"({"p_bundle": {"x": 1}, "p_bundle": "s"})"}, {"_a.\"p_bundle\""}},
      {{"p_bundle", "p_id"},
       R"({"p_bundle": "s", "p_bundle": {"x": 1}, "p_id": 2})",
       {R"({"p_id": 2})", R"({"x": 1})"},
       {R"("p_bundle" => $2::json)"}},
      {{"p_bundle", "p_id"},
       R"({"p_bundle": {"x": 1}, "p\u005fid": 2})",
       {R"({"p_bundle": {"x": 1}, "p\u005fid": 2})"},
       {R"(_a("p_id" integer, "p_bundle" json))"}},
  };
  for (const auto& c : cases) {
    const auto call = built(build_call(save, c.given, c.body));
    ASSERT_EQ(call.params.size(), c.params.size()) << c.body;
    for (std::size_t i = 0; i < c.params.size(); ++i) EXPECT_EQ(call.params[i], c.params[i]) << c.body;
    for (const auto& part : c.in_sql) EXPECT_NE(call.sql.find(part), std::string::npos) << c.body << "\n" << call.sql;
  }
}

}  // namespace
}  // namespace quorl::cloud::rest
