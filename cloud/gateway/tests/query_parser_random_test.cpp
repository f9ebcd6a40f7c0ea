// Randomized input for the query-string parser and the SQL it leads to. Run under ASan and UBSan:
// any input must end in a query or a clear error, and no value may reach the SQL text.
#include <gtest/gtest.h>

#include <random>

#include "fixture_schema.h"
#include "rest/query_parser.h"
#include "rest/sql_builder.h"

namespace quorl::cloud::rest {
namespace {

// Fragments that matter to the grammar, used both to build plausible queries and to damage them.
const std::vector<std::string> kNoise = {
    "=", "&", ".", ",", "(", ")", "\"", "\\", ":", "::", "->", "->>", "*", "not.", "%", "%22", "%2C", "%28", "+",
    "'", ";", "--", "$1", " ", "\x01", "\xff", "and(", "or(", "nullsfirst", "desc",
};
const std::vector<std::string> kColumns = {"id", "title", "data", "owner", "created_at", "data->>k", "data->a->>b", "nope"};
const std::vector<std::string> kOperators = {"eq", "neq", "gt", "gte", "lt", "lte", "like", "ilike", "match", "in", "is"};
const std::vector<std::string> kValues = {
    "1", "x", "2026-01-01T00:00:00.5%2B01:00", "a'b", "%22q,(r)%22", "$1", "null", "true", "", "*a*", "%27;drop",
};

template <typename T>
const T& pick(std::mt19937& rng, const std::vector<T>& from) {
  return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(rng)];
}

std::string condition(std::mt19937& rng, const char* separator) {
  const std::string op = pick(rng, kOperators);
  std::string value = op == "in" ? "(" + pick(rng, kValues) + "," + pick(rng, kValues) + ")"
                      : op == "is" ? pick(rng, std::vector<std::string>{"null", "true", "unknown", "maybe"})
                                   : pick(rng, kValues);
  return pick(rng, kColumns) + separator + (rng() % 5 == 0 ? "not." : "") + op + "." + value;
}

std::string logic(std::mt19937& rng, int depth) {
  std::string items;
  for (int i = 1 + rng() % 3; i > 0; --i) {
    items += items.empty() ? "" : ",";
    items += depth < 3 && rng() % 4 == 0 ? std::string(rng() % 2 ? "and" : "or") + logic(rng, depth + 1) : condition(rng, ".");
  }
  return "(" + items + ")";
}

std::string parameter(std::mt19937& rng) {
  switch (rng() % 6) {
    case 0: return "select=" + pick(rng, kColumns) + "," + (rng() % 2 ? "al:" : "") + pick(rng, kColumns);
    case 1: return "order=" + pick(rng, kColumns) + (rng() % 2 ? ".desc" : ".asc") + (rng() % 2 ? ".nullslast" : "");
    case 2: return std::string(rng() % 2 ? "limit=" : "offset=") + pick(rng, kValues);
    case 3: return std::string(rng() % 2 ? "or=" : "not.and=") + logic(rng, 0);
    default: return condition(rng, "=");
  }
}

// A plausible query, then sometimes damaged at random places.
std::string random_query(std::mt19937& rng) {
  std::string raw;
  for (int i = 1 + rng() % 4; i > 0; --i) raw += (raw.empty() ? "" : "&") + parameter(rng);
  for (int damage = rng() % 4; damage > 0 && !raw.empty(); --damage) {
    const std::size_t at = rng() % raw.size();
    switch (rng() % 3) {
      case 0: raw.insert(at, pick(rng, kNoise)); break;
      case 1: raw.erase(at, 1 + rng() % 3); break;
      default: raw[at] = pick(rng, kNoise)[0];
    }
  }
  return raw;
}

// The SQL outside quoted identifiers and the one literal the builder writes itself; a single
// quote left in it would mean a value reached the SQL text.
std::string outside_identifiers(const std::string& sql) {
  std::string out;
  bool quoted = false;
  for (std::size_t i = 0; i < sql.size(); ++i) {
    if (sql[i] == '"') {
      if (quoted && i + 1 < sql.size() && sql[i + 1] == '"') {
        ++i;
        continue;
      }
      quoted = !quoted;
    } else if (!quoted) {
      out += sql[i];
    }
  }
  for (auto at = out.find("'[]'"); at != std::string::npos; at = out.find("'[]'")) out.erase(at, 4);
  return out;
}

TEST(QueryParserRandomized, EveryInputEndsInAQueryOrAClearError) {
  const Schema schema = testing::fixture_schema();
  const Table& table = *schema.table("notes");
  std::mt19937 rng(20261216);
  int accepted = 0;
  for (int round = 0; round < 40000; ++round) {
    const std::string raw = random_query(rng);
    auto params = split_query_string(raw);
    if (auto* e = std::get_if<ParseError>(&params)) {
      ASSERT_FALSE(e->message.empty()) << raw;
      continue;
    }
    auto parsed = parse_query(std::get<0>(params), false);
    if (auto* e = std::get_if<ParseError>(&parsed)) {
      ASSERT_FALSE(e->message.empty()) << raw;
      continue;
    }
    auto built = build_select(table, std::get<Query>(parsed), 1000, true);
    if (auto* e = std::get_if<RequestError>(&built)) {
      ASSERT_FALSE(e->message.empty()) << raw;
      continue;
    }
    ++accepted;
    const auto& statement = std::get<Statement>(built);
    ASSERT_EQ(outside_identifiers(statement.sql).find('\''), std::string::npos) << raw << "\n" << statement.sql;
    std::size_t highest = 0;
    for (std::size_t at = statement.sql.find('$'); at != std::string::npos; at = statement.sql.find('$', at + 1)) {
      std::size_t number = 0;
      for (std::size_t i = at + 1; i < statement.sql.size() && std::isdigit(static_cast<unsigned char>(statement.sql[i])); ++i) {
        number = number * 10 + static_cast<std::size_t>(statement.sql[i] - '0');
      }
      highest = std::max(highest, number);
    }
    ASSERT_EQ(highest, statement.params.size()) << raw << "\n" << statement.sql;
  }
  // The generator must reach the builder often enough for the checks above to mean something.
  EXPECT_GT(accepted, 1000);
}

}  // namespace
}  // namespace quorl::cloud::rest
