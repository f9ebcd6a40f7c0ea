/*
 * Tests object_member_names, which returns the distinct names of a JSON text's outermost object,
 * or the reason for refusing it, within a depth limit and a name limit. Fixed cases come first.
 * Then random texts go both to it and to a collector driven by the JSON library's event parser,
 * and the two results must match as strings. A last case feeds it a very long body.
 */
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <set>

#include <nlohmann/json.hpp>

#include "core/member_names.h"

namespace quorl::cloud {
namespace {

using Names = std::vector<std::string>;
using Result = std::variant<Names, MemberNamesProblem>;

// The reference: the JSON library's own event parser, reporting what the scanner reports.
class ReferenceCollector {
 public:
  ReferenceCollector(int depth_limit, std::size_t max_names) : depth_limit_(depth_limit), max_names_(max_names) {}
  bool null() { return scalar(); }
  bool boolean(bool) { return scalar(); }
  bool number_integer(std::int64_t) { return scalar(); }
  bool number_unsigned(std::uint64_t) { return scalar(); }
  bool number_float(double, const std::string&) { return scalar(); }
  bool string(std::string&) { return scalar(); }
  bool binary(nlohmann::json::binary_t&) { return scalar(); }
  // The depth is raised before the test, so the outermost object has depth 1 and a limit of 4
  // admits four nested containers. When the limit is passed, refuse returns false, which makes the
  // library stop parsing.
  bool start_object(std::size_t) { return ++depth_ <= depth_limit_ || refuse(MemberNamesProblem::too_deep); }
  bool start_array(std::size_t) {
    // Parsing goes on after this, so a later problem can still be found: 600 nested arrays end as
    // too_deep, not as not_object.
    if (depth_ == 0) not_object_ = true;
    return ++depth_ <= depth_limit_ || refuse(MemberNamesProblem::too_deep);
  }
  bool end_object() { return --depth_, true; }
  bool end_array() { return --depth_, true; }
  bool key(std::string& name) {
    // start_object has already raised the depth when a key arrives, so 1 means the outermost
    // object; deeper keys are ignored.
    if (depth_ != 1 || not_object_) return true;
    // A set counts a repeated name once, so duplicates cannot trigger too_many, and it yields the
    // names in sorted order.
    names_.insert(name);
    return names_.size() <= max_names_ || refuse(MemberNamesProblem::too_many);
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) {
    return refuse(MemberNamesProblem::invalid);
  }
  Result result(bool whole) const {
    // The order matters: a recorded problem outranks not_object, so broken text that starts with
    // an array is reported as invalid.
    if (problem_) return *problem_;
    if (not_object_) return MemberNamesProblem::not_object;
    if (!whole) return MemberNamesProblem::invalid;
    return Names(names_.begin(), names_.end());
  }

 private:
  bool scalar() {
    // A value at depth 0 is the whole document, so the text is a bare scalar such as "text".
    if (depth_ == 0) not_object_ = true;
    return true;
  }
  bool refuse(MemberNamesProblem problem) {
    // The first problem is kept; a later one does not replace it.
    if (!problem_) problem_ = problem;
    return false;
  }
  const int depth_limit_;
  const std::size_t max_names_;
  int depth_ = 0;
  bool not_object_ = false;
  std::set<std::string> names_;
  std::optional<MemberNamesProblem> problem_;
};

Result reference_names(const std::string& text, int depth_limit, std::size_t max_names) {
  ReferenceCollector collector(depth_limit, max_names);
  const bool whole = nlohmann::json::sax_parse(text, &collector);
  return collector.result(whole);
}

// Turns either outcome into one comparable string, such as "[p_a][p_b]" or "problem " and a
// number. Brackets keep adjacent names apart, and a failed comparison prints readably.
std::string describe(const Result& result) {
  if (const auto* problem = std::get_if<MemberNamesProblem>(&result)) return "problem " + std::to_string(static_cast<int>(*problem));
  std::string names;
  for (const auto& name : std::get<Names>(result)) names += "[" + name + "]";
  return names;
}

TEST(MemberNames, TheObjectsOwnNamesOnceEachAndNothingDeeper) {
  // p_b occurs twice but is expected once, and the brace inside the string value must not close
  // the object.
  const auto names = object_member_names(R"({"p_b": {"inner": [1, {"x": 2}]}, "p_a": "}", "p_b": null})", 512, 100);
  ASSERT_TRUE(std::holds_alternative<Names>(names));
  EXPECT_EQ(std::get<Names>(names), (Names{"p_a", "p_b"}));
  EXPECT_EQ(std::get<Names>(object_member_names("{}", 512, 100)), Names{});
}

TEST(MemberNames, RefusesWhatIsNotOneObjectWithinTheBounds) {
  const std::string deep = R"({"a":)" + std::string(600, '[') + std::string(600, ']') + "}";
  std::string many = "{";
  // Names "0" to "100" are 101 distinct ones, one more than the limit of 100 used below.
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

TEST(MemberNames, ReadsTheTextAsTheJsonLibraryDoes) {
  const std::vector<std::pair<std::string, Result>> cases = {
      {R"({"p\u005fa": 1, "\ud83d\ude00": 2})", Names{"p_a", "\xF0\x9F\x98\x80"}},
      {"\xEF\xBB\xBF {\"a\": 1} \r\n", Names{"a"}},
      {R"({"a": [1e308, -0.5E-3, 0, -0]})", Names{"a"}},
      {R"({"a": 1e400})", MemberNamesProblem::invalid},
      {R"({"a": 01})", MemberNamesProblem::invalid},
      {R"({"a": "\ud83d"})", MemberNamesProblem::invalid},
      {R"({"a": "\ude00"})", MemberNamesProblem::invalid},
      {"{\"a\": \"\xED\xA0\x80\"}", MemberNamesProblem::invalid},
      {"{\"a\": \"\xC0\xAF\"}", MemberNamesProblem::invalid},
      {"{\"a\": \"tab\there\"}", MemberNamesProblem::invalid},
      {R"({"a": [1,]})", MemberNamesProblem::invalid},
      // The library would stop at the NUL and take the text before it.
      {std::string("{\"a\": 1}\0", 9), MemberNamesProblem::invalid},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(describe(object_member_names(text, 512, 100)), describe(expected)) << text;
  }
}

// Random texts near JSON, and their mutations, read by the scanner and by the library: the same
// names or the same refusal for every one. Small bounds, so that too deep and too many come up.
TEST(MemberNames, AgreesWithTheJsonLibraryOnRandomText) {
  // The fixed seed makes a failing text come up again on the next run of the same build.
  std::mt19937 random(45);
  const std::string pieces[] = {"{", "}", "[", "]", ",", ":", "\"", "\\", "\\u", "d83d", "\\ude00", "\\n", " ", "\n",
                                "0", "-", "12", ".", "5", "e", "E+", "400", "true", "false", "null", "nul", "\"k\"",
                                "\"p_a\"", "\"p\\u005fa\"", "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "\xED\xA0\x80",
                                "\xC0\xAF", "\xFF", "\x80", "\x01", "\xEF\xBB\xBF", "x"};
  const auto random_text = [&] {
    std::string text;
    const int count = std::uniform_int_distribution<int>(1, 40)(random);
    for (int i = 0; i < count; ++i) text += pieces[std::uniform_int_distribution<std::size_t>(0, std::size(pieces) - 1)(random)];
    return text;
  };
  // Valid documents, then the same with a piece put in, taken out or swapped.
  const auto random_value = [&](auto& self, int depth) -> nlohmann::json {
    // Beyond depth 5 only the four scalar cases can be drawn, which ends the recursion. The lambda
    // gets itself as an argument because it cannot refer to itself by name.
    switch (std::uniform_int_distribution<int>(0, depth > 5 ? 3 : 5)(random)) {
      case 0: return nullptr;
      case 1: return std::uniform_real_distribution<double>(-1e6, 1e6)(random);
      case 2: return std::uniform_int_distribution<int>(-1000, 1000)(random);
      case 3: return random_text();
      case 4: {
        auto array = nlohmann::json::array();
        for (int i = std::uniform_int_distribution<int>(0, 3)(random); i > 0; --i) array.push_back(self(self, depth + 1));
        return array;
      }
      default: {
        auto object = nlohmann::json::object();
        // Up to four members, p1 to p4, so an object can exceed the limit of three names used
        // below.
        for (int i = std::uniform_int_distribution<int>(0, 4)(random); i > 0; --i) object["p" + std::to_string(i)] = self(self, depth + 1);
        return object;
      }
    }
  };
  int names_read = 0;
  for (int round = 0; round < 10000; ++round) {
    std::string text;
    if (round % 2) {
      text = random_text();
    } else {
      // random_text can put malformed UTF-8 into string values; the replace handler substitutes
      // it, where the default one would throw.
      text = random_value(random_value, 0).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
      // Odd rounds use loose pieces, and every second even round stays a valid document. The
      // others are damaged in turn: round 0 inserts a piece, round 4 erases a byte, round 8 swaps
      // one, round 12 inserts again.
      if (round % 4 == 0 && !text.empty()) {
        const auto at = std::uniform_int_distribution<std::size_t>(0, text.size() - 1)(random);
        const auto& piece = pieces[std::uniform_int_distribution<std::size_t>(0, std::size(pieces) - 1)(random)];
        switch (round / 4 % 3) {
          case 0: text.insert(at, piece); break;
          case 1: text.erase(at, 1); break;
          default: text.replace(at, 1, piece);
        }
      }
    }
    // Both readers must get the same two limits, or they would differ on deep or crowded texts.
    const auto scanned = object_member_names(text, 4, 3);
    ASSERT_EQ(describe(scanned), describe(reference_names(text, 4, 3))) << text;
    if (std::holds_alternative<Names>(scanned) && !std::get<Names>(scanned).empty()) ++names_read;
  }
  EXPECT_GT(names_read, 100);  // the comparison covered accepted objects, not only refusals
}

// The objects lie side by side at depth 3 and have no names, so neither limit is reached however
// long the body grows.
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
