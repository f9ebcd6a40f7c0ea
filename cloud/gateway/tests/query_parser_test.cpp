/*
 * Checks how a raw query string becomes a Query or a ParseError. Text goes through
 * split_query_string and then parse_query, either of which may refuse it; the helpers parse and ok
 * join the two steps for most tests. The flag given to parse_query decides whether a name such as
 * p_id is kept as a procedure argument, and the last test alone sets it.
 */
#include <gtest/gtest.h>

#include "fixture_schema.h"
#include "rest/query_parser.h"

namespace quorl::cloud::rest {
namespace {

std::variant<Query, ParseError> parse(const std::string& raw) {
  auto params = split_query_string(raw);
  if (auto* e = std::get_if<ParseError>(&params)) return *e;
  return parse_query(std::get<0>(params), false);
}

// ADD_FAILURE does not leave the function, so on an error the parser's message is recorded first
// and std::get then throws, which ends the test.
Query ok(const std::string& raw) {
  auto parsed = parse(raw);
  if (auto* e = std::get_if<ParseError>(&parsed)) ADD_FAILURE() << raw << ": " << e->message << " / " << e->details;
  return std::get<Query>(parsed);
}

TEST(QueryParser, FilterValuesSplitAtTheOperatorOnly) {
  struct Case {
    const char* raw;
    FilterOp op;
    bool negated;
    std::vector<std::string> values;
  };
  // A bare + decodes to a space and %2B to a plus. In not.eq.a.b.c the leading words set negated
  // and op, and the later dots stay in the value. Quotes shield commas, so the in list gives 1,
  // then 2,3, then a"b. An empty list holds no values, while gte. holds one empty value.
  const Case cases[] = {
      {"created_at=lt.2026-01-02T03:04:05.678%2B00:00", FilterOp::lt, false, {"2026-01-02T03:04:05.678+00:00"}},
      {"title=eq.John+Smith", FilterOp::eq, false, {"John Smith"}},
      {"title=not.eq.a.b.c", FilterOp::eq, true, {"a.b.c"}},
      {"title=like.*abc*", FilterOp::like, false, {"%abc%"}},
      {"id=in.(1,%222,3%22,%22a\\%22b%22)", FilterOp::in, false, {"1", "2,3", "a\"b"}},
      {"id=in.()", FilterOp::in, false, {}},
      {"title=gte.", FilterOp::gte, false, {""}},
  };
  for (const auto& c : cases) {
    const auto query = ok(c.raw);
    ASSERT_EQ(query.filters.size(), 1u) << c.raw;
    const auto& condition = query.filters[0].condition;
    EXPECT_EQ(condition.op, c.op) << c.raw;
    EXPECT_EQ(condition.negated, c.negated) << c.raw;
    EXPECT_EQ(condition.values, c.values) << c.raw;
  }
  EXPECT_EQ(ok("owner=is.NULL").filters[0].condition.is_value, IsValue::null);
  EXPECT_EQ(ok("owner=not.is.true").filters[0].condition.is_value, IsValue::true_);
}

TEST(QueryParser, LogicTreesNestWithQuotedValues) {
  const auto query = ok("or=(created_at.lt.2026-01-01T00:00:00,and(created_at.eq.2026-01-01T00:00:00,id.lt.%22x,y%22),"
                        "not.and(title.is.null,id.in.(1,2)))");
  ASSERT_EQ(query.filters.size(), 1u);
  const auto& root = query.filters[0];
  EXPECT_EQ(root.kind, FilterNode::Kind::any_of);
  ASSERT_EQ(root.children.size(), 3u);
  EXPECT_EQ(root.children[0].condition.values[0], "2026-01-01T00:00:00");
  EXPECT_EQ(root.children[1].kind, FilterNode::Kind::all_of);
  EXPECT_EQ(root.children[1].children[1].condition.values[0], "x,y");
  // A negated group carries the flag on its own node; its children are not rewritten.
  EXPECT_TRUE(root.children[2].negated);
  EXPECT_EQ(root.children[2].children[1].condition.values, (std::vector<std::string>{"1", "2"}));
}

TEST(QueryParser, SelectOrderAndPaging) {
  const auto query = ok("select=id,label:data->>name,raw:data->list->0,*&order=created_at.desc.nullslast,id&limit=10&offset=20");
  ASSERT_EQ(query.select.size(), 4u);
  EXPECT_EQ(query.select[1].alias, "label");
  EXPECT_EQ(query.select[1].column.name, "data");
  ASSERT_EQ(query.select[2].column.path.size(), 2u);
  EXPECT_FALSE(query.select[2].column.path[0].as_text);
  // An array index is kept as the text of its path step, not as a number.
  EXPECT_EQ(query.select[2].column.path[1].key, "0");
  EXPECT_TRUE(query.select[3].star);
  ASSERT_EQ(query.order.size(), 2u);
  EXPECT_TRUE(query.order[0].descending);
  EXPECT_EQ(query.order[0].nulls_first, false);
  EXPECT_FALSE(query.order[1].descending);
  EXPECT_EQ(query.limit, 10);
  EXPECT_EQ(query.offset, 20);
  EXPECT_EQ(ok("columns=%22a%22,%22b%20c%22&on_conflict=a").columns, (std::vector<std::string>{"a", "b c"}));
}

TEST(QueryParser, MalformedInputGetsAClearError) {
  const char* bad[] = {
      "title=approx.1",         "title=eq",           "id=in.1,2",          "id=in.(1,%222)",
      "or=(a.eq.1",             "or=a.eq.1",          "or=(a.eq)",          "or=(and(a.eq.1)",
      "select=id::text",        "select=other(*)",    "select=...other(*)", "select=id,,title",
      "order=id.up.down",       "order=id.asc.desc",  "limit=-1",           "limit=ten",
      "offset=1.5",             "title=eq.%zz",       "title=eq.%4",        "select=data->",
      "owner=is.maybe",         "or=(a.eq.%22x)",
  };
  for (const char* raw : bad) {
    const auto parsed = parse(raw);
    // ASSERT is needed here because std::get below would throw on a string that parsed.
    ASSERT_TRUE(std::holds_alternative<ParseError>(parsed)) << raw;
    EXPECT_FALSE(std::get<ParseError>(parsed).message.empty()) << raw;
  }
}

TEST(QueryParser, ProcedureParametersStayArguments) {
  // Calls the two steps directly because parse always passes false. The value abc has no operator
  // and is taken whole, while select and limit keep their usual meaning.
  auto params = split_query_string("p_id=abc&select=id&limit=1");
  const auto query = std::get<Query>(parse_query(std::get<0>(params), true));
  ASSERT_EQ(query.rpc_arguments.size(), 1u);
  EXPECT_EQ(query.rpc_arguments[0].second, "abc");
  EXPECT_EQ(query.limit, 1);
}

}  // namespace
}  // namespace quorl::cloud::rest
