#include <gtest/gtest.h>

#include "core/member_names.h"

namespace quorl::cloud {
namespace {

using Names = std::vector<std::string>;

TEST(MemberNames, TheObjectsOwnNamesOnceEachAndNothingDeeper) {
  const auto names = object_member_names(R"({"p_b": {"inner": [1, {"x": 2}]}, "p_a": "}", "p_b": null})", 512, 100);
  ASSERT_TRUE(std::holds_alternative<Names>(names));
  EXPECT_EQ(std::get<Names>(names), (Names{"p_a", "p_b"}));
  EXPECT_EQ(std::get<Names>(object_member_names("{}", 512, 100)), Names{});
}

TEST(MemberNames, RefusesWhatIsNotOneObjectWithinTheBounds) {
  const std::string deep = R"({"a":)" + std::string(600, '[') + std::string(600, ']') + "}";
  std::string many = "{";
  for (int i = 0; i < 101; ++i) many += (i ? ",\"" : "\"") + std::to_string(i) + "\":0";
  many += "}";
  const std::vector<std::pair<std::string, MemberNamesProblem>> cases = {
      {R"({"a": 1)", MemberNamesProblem::invalid},
      {R"({"a": 1} {"b": 2})", MemberNamesProblem::invalid},
      {"{\"a\": \"\xff\"}", MemberNamesProblem::invalid},
      {"[{}, {}]", MemberNamesProblem::not_object},
      {"\"text\"", MemberNamesProblem::not_object},
      {deep, MemberNamesProblem::too_deep},
      {std::string(600, '[') + std::string(600, ']'), MemberNamesProblem::too_deep},
      {many, MemberNamesProblem::too_many},
  };
  for (const auto& [text, problem] : cases) {
    const auto names = object_member_names(text, 512, 100);
    ASSERT_TRUE(std::holds_alternative<MemberNamesProblem>(names)) << text.substr(0, 40);
    EXPECT_EQ(std::get<MemberNamesProblem>(names), problem) << text.substr(0, 40);
  }
}

TEST(MemberNames, ReadsAMillionEmptyObjectsForOneName) {
  std::string body = R"({"p":[)";
  for (int i = 0; i < 1000000; ++i) body += i ? ",{}" : "{}";
  body += "]}";
  const auto names = object_member_names(body, 512, 100);
  ASSERT_TRUE(std::holds_alternative<Names>(names));
  EXPECT_EQ(std::get<Names>(names), Names{"p"});
}

}  // namespace
}  // namespace quorl::cloud
