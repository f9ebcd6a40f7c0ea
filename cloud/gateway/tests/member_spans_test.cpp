/*
 * Checks that member_spans cuts an object's text into its outermost members, in written order and
 * with duplicates kept, giving for each the name, the whole member and the value. A name
 * containing an escape makes the whole result empty.
 */
#include <gtest/gtest.h>

#include "core/member_spans.h"

namespace quorl::cloud {
namespace {

TEST(MemberSpans, EachTopLevelMemberAsWrittenWithNothingDeeper) {
  const std::string text = " {\"b\" : {\"in\": [1, \"]}\\\"\", {\"x\": {}}]},\n\"a\":\"}\\\\\", \"n\": -1.5e3 ,\"b\":null, \"e\": []} ";
  const auto members = member_spans(text);
  ASSERT_TRUE(members);
  struct Expected {
    const char* name;
    const char* text;
    const char* value;
  };
  // Spacing inside a member is kept, but the comma and the blanks around it are not: the third
  // text ends at -1.5e3.
  const Expected expected[] = {
      {"b", "\"b\" : {\"in\": [1, \"]}\\\"\", {\"x\": {}}]}", "{\"in\": [1, \"]}\\\"\", {\"x\": {}}]}"},
      {"a", "\"a\":\"}\\\\\"", "\"}\\\\\""},
      {"n", "\"n\": -1.5e3", "-1.5e3"},
      {"b", "\"b\":null", "null"},
      {"e", "\"e\": []", "[]"},
  };
  // Must be an ASSERT, since the loop indexes expected by the size of members.
  ASSERT_EQ(members->size(), std::size(expected));
  for (std::size_t i = 0; i < members->size(); ++i) {
    EXPECT_EQ((*members)[i].name, expected[i].name) << i;
    EXPECT_EQ((*members)[i].text, expected[i].text) << i;
    EXPECT_EQ((*members)[i].value, expected[i].value) << i;
  }
  EXPECT_TRUE(member_spans("{}")->empty());
  EXPECT_TRUE(member_spans(" { } ")->empty());
}

TEST(MemberSpans, ANameWrittenWithAnEscapeGivesNothing) {
  EXPECT_FALSE(member_spans(R"({"a": {}, "p\u005fb": 1})"));
  EXPECT_FALSE(member_spans(R"({"\"": 1})"));
  // An escape in a value does no harm; only names are affected.
  EXPECT_TRUE(member_spans(R"({"a": "\u005f"})"));
}

}  // namespace
}  // namespace quorl::cloud
