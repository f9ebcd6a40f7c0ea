// Every parser of request bodies fed with random, deep, oversized and badly encoded input. Run
// under ASan and UBSan: any input must end in a value or a clear refusal, never in a crash.
#include <gtest/gtest.h>

#include <random>

#include "auth/credential_rules.h"
#include "core/bounded_json.h"
#include "fixture_schema.h"
#include "realtime/protocol.h"
#include "rest/sql_builder.h"

namespace quorl::cloud {
namespace {

using nlohmann::json;

std::string nested(std::size_t depth, char open, char close, const std::string& inside = "") {
  return std::string(depth, open) + inside + std::string(depth, close);
}

// Object nesting of exactly `depth` levels: {"a":{"a":...}}.
std::string nested_objects(std::size_t depth) {
  std::string text;
  for (std::size_t i = 0; i < depth; ++i) text += R"({"a":)";
  text += "1";
  return text + std::string(depth, '}');
}

TEST(BoundedJson, RefusesDeepNestingAndCountsOnlyStructure) {
  struct Case {
    const char* name;
    std::string text;
    std::optional<JsonProblem> problem;  // nullopt: parsed
  };
  const Case cases[] = {
      {"arrays at the limit", nested(kJsonDepthLimit, '[', ']'), std::nullopt},
      {"arrays one past the limit", nested(kJsonDepthLimit + 1, '[', ']'), JsonProblem::too_deep},
      {"objects one past the limit", nested_objects(kJsonDepthLimit + 1), JsonProblem::too_deep},
      {"a heartbeat nested 100,000 deep", R"(["1","2","phoenix","heartbeat",)" + nested(100000, '[', ']') + "]",
       JsonProblem::too_deep},
      {"unclosed brackets, deep", std::string(200000, '['), JsonProblem::too_deep},
      {"brackets inside strings", R"({"a":")" + std::string(5000, '[') + R"("})", std::nullopt},
      {"an escaped quote does not end the string", R"({"a":"\")" + std::string(5000, '{') + R"("})", std::nullopt},
      {"invalid UTF-8 in a string", "{\"a\":\"\xff\xfe\"}", JsonProblem::invalid},
      {"a NUL escape is a string like any", R"({"p":"abc\u0000def"})", std::nullopt},
      {"not JSON", "{nope", JsonProblem::invalid},
  };
  for (const auto& c : cases) {
    // The realtime channel reads the same text as a frame: refused alike, never a crash.
    const bool frame_read = realtime::decode_text(c.text, realtime::Version::v2).has_value();
    if (c.problem) EXPECT_FALSE(frame_read) << c.name;
    const auto parsed = parse_bounded_json(c.text);
    if (c.problem) {
      ASSERT_TRUE(std::holds_alternative<JsonProblem>(parsed)) << c.name;
      EXPECT_EQ(std::get<JsonProblem>(parsed), *c.problem) << c.name;
    } else {
      EXPECT_TRUE(std::holds_alternative<json>(parsed)) << c.name;
    }
  }
}

// Random JSON-like text: real documents of random depth, then damaged at random places.
std::string random_document(std::mt19937& rng, int depth) {
  switch (depth <= 0 ? rng() % 4 : rng() % 7) {
    case 0: return std::to_string(static_cast<int>(rng() % 1000) - 500);
    case 1: return "\"s\\\"[{" + std::to_string(rng() % 10) + "\"";
    case 2: return rng() % 2 ? "true" : "null";
    case 3: return "\"\xc3\xa8\"";
    case 4: {
      std::string items;
      for (int i = rng() % 3; i > 0; --i) items += (items.empty() ? "" : ",") + random_document(rng, depth - 1);
      return "[" + items + "]";
    }
    default: {
      std::string items;
      for (int i = rng() % 3; i > 0; --i) {
        items += (items.empty() ? "" : ",") + ("\"k" + std::to_string(i) + "\":" + random_document(rng, depth - 1));
      }
      return "{" + items + "}";
    }
  }
}

const std::vector<std::string> kDamage = {"[", "]", "{", "}", "\"", "\\", ",", ":", "\xff", "\xc3", "\x00", "\\u0000",
                                          "\\ud800", "[[[[[[[[", "}}}}", "1e999999", "-", "tru"};

std::string damaged(std::mt19937& rng, std::string text) {
  for (int i = rng() % 4; i > 0; --i) {
    const auto at = text.empty() ? 0 : rng() % text.size();
    const auto& piece = kDamage[rng() % kDamage.size()];
    if (rng() % 2) text.insert(at, piece);
    else text.erase(at, std::min<std::size_t>(text.size() - at, rng() % 4));
  }
  return text;
}

int depth_of(const json& value) {
  if (!value.is_structured()) return 0;
  int deepest = 0;
  for (const auto& child : value) deepest = std::max(deepest, depth_of(child));
  return deepest + 1;
}

TEST(BodyParsersRandomized, AnyInputEndsInAValueOrARefusal) {
  std::mt19937 rng(36);
  const rest::Schema schema = rest::testing::fixture_schema();
  const rest::Table& notes = *schema.table("notes");
  const rest::Query query = rest::testing::parse_or_die("select=id,title");
  for (int round = 0; round < 4000; ++round) {
    std::string text = random_document(rng, 1 + rng() % 6);
    if (rng() % 8 == 0) text = nested(kJsonDepthLimit - 2 + rng() % 4, '[', ']', text);
    if (rng() % 2) text = damaged(rng, text);

    // The depth check agrees with the structure the parser builds, with a small limit so that
    // both sides of it come up often.
    const int limit = 1 + static_cast<int>(rng() % 6);
    const auto parsed = parse_bounded_json(text, limit);
    if (const auto* value = std::get_if<json>(&parsed)) {
      EXPECT_LE(depth_of(*value), limit) << text;
      EXPECT_EQ(json::parse(value->dump()).dump(), value->dump());
    } else if (std::get<JsonProblem>(parsed) == JsonProblem::too_deep) {
      const auto unbounded = json::parse(text, nullptr, false);
      if (!unbounded.is_discarded()) EXPECT_GT(depth_of(unbounded), limit) << text;
    }

    // What the services do with a body once it is parsed.
    const auto body = parse_bounded_json_or_discarded(text);
    if (!body.is_discarded()) {
      rest::build_insert(notes, query, body, {});
      rest::build_update(notes, query, body, {});
      check_user_metadata(body);
    }
    realtime::decode_text("[null,null,\"realtime:t\",\"broadcast\"," + text + "]", realtime::Version::v2);
    realtime::decode_text(text, realtime::Version::v1);
    std::string push = {3, 0, 0, 10, 1, 0, 1};
    realtime::decode_binary(push + "realtime:te" + text);
    realtime::decode_binary(text);
  }
}

}  // namespace
}  // namespace quorl::cloud
