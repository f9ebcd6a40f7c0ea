/*
 * Answers the page's queries about windows, monitors and the web view as JSON.
 * `WindowService::call` first handles commands that need no window state, then takes one
 * `WindowState` for the label and looks the command up in a table of small functions over it.
 * `WebviewService::call` works the same way with a short chain of commands. Both read from a
 * `WindowSystem` they hold by reference, which must outlive them, and keep no state of their own.
 */
#include "core/services/window_service.h"

#include <functional>
#include <map>

#include "core/texts.h"

namespace quorl::shell {
namespace {

using Json = nlohmann::ordered_json;

Json point_json(Point p) { return Json{{"x", p.x}, {"y", p.y}}; }
Json size_json(Size s) { return Json{{"width", s.width}, {"height", s.height}}; }

// The window a call is about: its `label` argument, else the window that called.
std::string label_of(const Invocation& call) {
  // A label that is not a string is ignored like a missing one, so the call falls back to the
  // calling window.
  const auto& args = call.args();
  if (args.is_object() && args.contains("label") && args["label"].is_string())
    return args["label"].get<std::string>();
  return call.window_label;
}

// Maps a command to the function that reads its answer from the state; a new plain query needs
// just an entry here. The keys view string literals, which live as long as the program, and
// `std::less<>` allows lookup by string_view. The table is built once, on first use.
const std::map<std::string_view, std::function<Json(const WindowState&)>, std::less<>>& queries() {
  static const std::map<std::string_view, std::function<Json(const WindowState&)>, std::less<>> table = {
      {"title", [](const WindowState& w) { return Json(w.title); }},
      {"inner_position", [](const WindowState& w) { return point_json(w.inner_position); }},
      {"outer_position", [](const WindowState& w) { return point_json(w.outer_position); }},
      {"inner_size", [](const WindowState& w) { return size_json(w.inner_size); }},
      {"outer_size", [](const WindowState& w) { return size_json(w.outer_size); }},
      {"scale_factor", [](const WindowState& w) { return Json(w.scale_factor); }},
      {"is_focused", [](const WindowState& w) { return Json(w.focused); }},
      {"is_fullscreen", [](const WindowState& w) { return Json(w.fullscreen); }},
      {"is_maximized", [](const WindowState& w) { return Json(w.maximized); }},
      {"is_minimized", [](const WindowState& w) { return Json(w.minimized); }},
      {"is_visible", [](const WindowState& w) { return Json(w.visible); }},
      {"is_resizable", [](const WindowState& w) { return Json(w.resizable); }},
      {"is_decorated", [](const WindowState& w) { return Json(w.decorated); }},
      {"is_closable", [](const WindowState& w) { return Json(w.closable); }},
      {"is_maximizable", [](const WindowState& w) { return Json(w.maximizable); }},
      {"is_minimizable", [](const WindowState& w) { return Json(w.minimizable); }},
      {"is_always_on_top", [](const WindowState& w) { return Json(w.always_on_top); }},
      {"is_enabled", [](const WindowState& w) { return Json(w.enabled); }},
      {"theme", [](const WindowState& w) { return Json(w.dark_theme ? "dark" : "light"); }},
      {"current_monitor",
       [](const WindowState& w) { return w.monitor ? monitor_json(*w.monitor) : Json(nullptr); }},
  };
  return table;
}

}  // namespace

// The shape shared by the monitor commands here and the `current_monitor` query, so a change to
// the keys reaches them all.
Json monitor_json(const MonitorInfo& monitor) {
  return Json{{"name", monitor.name},
              {"position", point_json(monitor.position)},
              {"size", size_json(monitor.size)},
              {"scaleFactor", monitor.scale_factor}};
}

void WindowService::call(std::string_view command, Invocation& call, Completion& done) {
  // Lists the calling window alone, without asking the window system.
  if (command == "get_all_windows") return done(Answer::value(Json::array({call.window_label})));
  if (command == "available_monitors") {
    Json list = Json::array();
    for (const auto& monitor : windows_.monitors()) list.push_back(monitor_json(monitor));
    return done(Answer::value(std::move(list)));
  }
  if (command == "primary_monitor") {
    auto monitor = windows_.primary_monitor();
    // Having no primary monitor is answered with null, not refused.
    return done(Answer::value(monitor ? monitor_json(*monitor) : Json(nullptr)));
  }
  if (command == "cursor_position") return done(Answer::value(point_json(windows_.cursor_position())));
  if (command == "monitor_from_point") {
    const auto& args = call.args();
    // A missing coordinate counts as 0.
    const double x = args.value("x", 0.0), y = args.value("y", 0.0);
    // The left and top edges belong to a monitor, the right and bottom ones do not. With two
    // monitors 1920 wide side by side, x = 1919 is on the first and x = 1920 on the second. If
    // monitors overlap, the first in the list wins.
    for (const auto& monitor : windows_.monitors())
      if (x >= monitor.position.x && x < monitor.position.x + monitor.size.width &&
          y >= monitor.position.y && y < monitor.position.y + monitor.size.height)
        return done(Answer::value(monitor_json(monitor)));
    return done(Answer::value(nullptr));
  }
  // These get their own text rather than "not found", and are refused whether or not the window
  // exists.
  if (command == "activity_name" || command == "scene_identifier")
    return done(Answer::reject(std::string(command) + " has no meaning on this platform"));

  // The commands below need an existing window. An unknown command with an unknown label is
  // therefore refused for the label.
  const std::string label = label_of(call);
  auto state = windows_.window_state(label);
  if (!state) return done(Answer::reject("window not found: " + label));
  if (command == "internal_toggle_maximize") {
    // A window that may not be maximised or resized is left alone, and the page still gets null,
    // as after a toggle.
    if (state->maximizable && state->resizable) windows_.toggle_maximize(label);
    return done(Answer::value(nullptr));
  }
  const auto& table = queries();
  // `state` is a single reading taken above, so the query functions never call the window system
  // themselves.
  if (auto it = table.find(command); it != table.end()) return done(Answer::value(it->second(*state)));
  done(Answer::reject(texts::command_not_found("plugin:window|" + std::string(command))));
}

void WebviewService::call(std::string_view command, Invocation& call, Completion& done) {
  const std::string label = label_of(call);
  // Must stay above the state lookup: it is answered from the calling window's label, even when
  // the lookup would fail.
  if (command == "get_all_webviews")
    return done(Answer::value(Json::array({Json{{"label", call.window_label}, {"windowLabel", call.window_label}}})));
  auto state = windows_.window_state(label);
  if (!state) return done(Answer::reject("webview not found: " + label));
  // The web view fills its window.
  if (command == "webview_position") return done(Answer::value(point_json({0, 0})));
  // The inner size, without the window's frame, matches the position (0, 0) answered above.
  if (command == "webview_size") return done(Answer::value(size_json(state->inner_size)));
  if (command == "internal_toggle_devtools") {
    // A no-op where developer tools are off (every build but Debug).
    windows_.toggle_developer_tools(label);
    return done(Answer::value(nullptr));
  }
  done(Answer::reject(texts::command_not_found("plugin:webview|" + std::string(command))));
}

}  // namespace quorl::shell
