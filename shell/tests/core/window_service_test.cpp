// Window and web view queries answered from the toolkit's report.
#include <gtest/gtest.h>

#include "core/services/window_service.h"
#include "support.h"

namespace quorl::shell {
namespace {

// Answers each query from public fields that a test sets directly and only records the toggles, so
// a test can check both what a service answers and which calls got through to the window system.
class ReportedWindows final : public WindowSystem {
 public:
  std::optional<WindowState> window_state(const std::string& label) override {
    // Only "main" exists here, so any other label takes the not-found path; the rejection expected
    // for the label "other" depends on this.
    if (label != "main") return std::nullopt;
    return state;
  }
  std::vector<MonitorInfo> monitors() override { return {left, right}; }
  std::optional<MonitorInfo> primary_monitor() override { return left; }
  Point cursor_position() override { return {5, 6}; }
  void toggle_maximize(const std::string& label) override { toggled.push_back(label); }
  bool toggle_developer_tools(const std::string& label) override {
    toggled.push_back("devtools " + label);
    return false;
  }

  WindowState state;
  MonitorInfo left{"A", {0, 0}, {1920, 1080}, 1};
  // Starts at x 1920, just where the left monitor ends, so the point (2000, 10) falls on B while x
  // -5 lies on neither.
  MonitorInfo right{"B", {1920, 0}, {2560, 1440}, 2};
  std::vector<std::string> toggled;
};

// Runs one command to its end: the service gets the bare command, while the invocation carries the
// full "plugin:<service>|<command>" name. The slot must stay alive until wait() returns, because
// the completion reports into it. Leaving out the arguments sends an empty object, and the tests
// then expect the service to use the window "main".
Answer call(Service& service, std::string_view command, nlohmann::json args = nlohmann::json::object()) {
  testing::AnswerSlot slot;
  auto invocation = testing::json_call("plugin:" + std::string(service.name()) + "|" + std::string(command), std::move(args));
  Completion done = slot.completion();
  service.call(command, invocation, done);
  return slot.wait();
}

TEST(WindowService, AnswersQueriesFromTheReportedState) {
  ReportedWindows windows;
  windows.state.title = "Quorl";
  windows.state.inner_size = {1440, 900};
  windows.state.maximized = true;
  windows.state.dark_theme = true;
  windows.state.monitor = windows.right;
  WindowService service(windows);
  EXPECT_EQ(call(service, "title").json, "Quorl");
  EXPECT_EQ(call(service, "inner_size").json, (nlohmann::ordered_json{{"width", 1440}, {"height", 900}}));
  EXPECT_EQ(call(service, "is_maximized").json, true);
  EXPECT_EQ(call(service, "is_fullscreen").json, false);
  EXPECT_EQ(call(service, "theme").json, "dark");
  EXPECT_EQ(call(service, "current_monitor").json["name"], "B");
  EXPECT_EQ(call(service, "monitor_from_point", {{"x", 2000}, {"y", 10}}).json["name"], "B");
  EXPECT_TRUE(call(service, "monitor_from_point", {{"x", -5}, {"y", 10}}).json.is_null());
  EXPECT_EQ(call(service, "available_monitors").json.size(), 2u);
  EXPECT_EQ(call(service, "get_all_windows").json, nlohmann::ordered_json::array({"main"}));
  EXPECT_EQ(call(service, "title", {{"label", "other"}}).rejection, "window not found: other");
  EXPECT_EQ(call(service, "activity_name").rejection, "activity_name has no meaning on this platform");
}

TEST(WindowService, TogglesMaximiseOnlyForAResizableMaximizableWindow) {
  ReportedWindows windows;
  WindowService service(windows);
  // The first call relies on a default WindowState not having both flags set, so nothing may be
  // recorded yet.
  call(service, "internal_toggle_maximize");
  EXPECT_TRUE(windows.toggled.empty());
  windows.state.resizable = windows.state.maximizable = true;
  call(service, "internal_toggle_maximize");
  EXPECT_EQ(windows.toggled, std::vector<std::string>{"main"});
}

TEST(WebviewService, TheViewFillsItsWindowAndDevtoolsAnswerNull) {
  ReportedWindows windows;
  windows.state.inner_size = {1024, 700};
  WebviewService service(windows);
  EXPECT_EQ(call(service, "webview_size").json, (nlohmann::ordered_json{{"width", 1024}, {"height", 700}}));
  EXPECT_EQ(call(service, "webview_position").json, (nlohmann::ordered_json{{"x", 0}, {"y", 0}}));
  // The fake returns false for this toggle, yet the answer must be null: the caller is not told
  // the state.
  EXPECT_TRUE(call(service, "internal_toggle_devtools").json.is_null());
}

}  // namespace
}  // namespace quorl::shell
