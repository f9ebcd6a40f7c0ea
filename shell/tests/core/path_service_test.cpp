// Path utilities and the user's folders.
#include <gtest/gtest.h>

#include "core/services/path_service.h"
#include "support.h"

namespace quorl::shell {
namespace {

using testing::json_call;

// Sends path commands to PathService and compares the answers, then checks which folders it
// derives from environment variables. Each service gets a lookup function in place of the real
// environment, so the results are the same for every user and machine. The helper gives the
// service the bare command together with an invocation carrying the full one, and waits for the
// answer.
Answer call(PathService& service, std::string_view command, nlohmann::json args) {
  testing::AnswerSlot slot;
  auto invocation = json_call("plugin:path|" + std::string(command), std::move(args));
  Completion done = slot.completion();
  service.call(command, invocation, done);
  return slot.wait();
}

TEST(PathService, AnswersPathQueries) {
  // No variable is set, so these commands must work from their arguments alone.
  PathService service("app.quorl.test", [](const char*) { return std::nullopt; });
  struct Case {
    const char* command;
    nlohmann::json args;
    nlohmann::ordered_json expected;
  };
  // The "ext" given to basename includes its dot, while extname answers without one: "plan.tar.gz"
  // gives "gz", the last part only.
  for (const Case& c : std::vector<Case>{
           {"basename", {{"path", "/a/b/plan.dwg"}}, "plan.dwg"},
           {"basename", {{"path", "/a/b/plan.dwg"}, {"ext", ".dwg"}}, "plan"},
           {"dirname", {{"path", "/a/b/plan.dwg"}}, "/a/b"},
           {"extname", {{"path", "/a/b/plan.tar.gz"}}, "gz"},
           {"is_absolute", {{"path", "a/b"}}, false},
           {"is_absolute", {{"path", "/a/b"}}, true},
           {"normalize", {{"path", "/a/./b/../c"}}, "/a/c"},
           {"join", {{"paths", {"/a", "b", "c.txt"}}}, "/a/b/c.txt"},
           {"resolve", {{"paths", {"/a", "b/..", "c"}}}, "/a/c"},
       }) {
    auto answer = call(service, c.command, c.args);
    EXPECT_EQ(answer.kind, Answer::Kind::json) << c.command << " " << answer.rejection;
    EXPECT_EQ(answer.json, c.expected) << c.command << " " << c.args.dump();
  }
  // A missing extension is a rejection, not an empty string.
  EXPECT_EQ(call(service, "extname", {{"path", "/a/b"}}).rejection, "the path has no extension");
}

TEST(PathService, ResolvesFoldersFromTheEnvironment) {
  // With only these two set, the data and cache folders show the fallback below HOME, while the
  // configuration folder shows the variable taking precedence.
  PathService service("app.quorl.test", [](const char* name) -> std::optional<std::string> {
    if (std::string_view(name) == "HOME") return "/home/u";
    if (std::string_view(name) == "XDG_CONFIG_HOME") return "/cfg";
    return std::nullopt;
  });
  EXPECT_EQ(service.directory("Home"), "/home/u");
  EXPECT_EQ(service.directory("AppData"), "/home/u/.local/share/app.quorl.test");
  EXPECT_EQ(service.directory("AppConfig"), "/cfg/app.quorl.test");
  EXPECT_EQ(service.directory("Temp"), "/tmp");
  // An unknown folder name gives no value rather than some default folder.
  EXPECT_EQ(service.directory("Nowhere"), std::nullopt);
  EXPECT_EQ(call(service, "resolve_directory", {{"directory", "AppCache"}, {"path", "x"}}).json,
            "/home/u/.cache/app.quorl.test/x");
}

}  // namespace
}  // namespace quorl::shell
