// `window` and `webview`: queries about the one window and its web view, answered from what
// the toolkit reports. Setters are not granted; the title bar's maximise toggle is.
#pragma once

#include "core/service.h"
#include "platform/desktop_platform.h"

namespace quorl::shell {

nlohmann::ordered_json monitor_json(const MonitorInfo& monitor);

class WindowService final : public Service {
 public:
  explicit WindowService(WindowSystem& windows) : windows_(windows) {}
  std::string_view name() const override { return "window"; }
  void call(std::string_view command, Invocation& call, Completion& done) override;

 private:
  WindowSystem& windows_;
};

class WebviewService final : public Service {
 public:
  explicit WebviewService(WindowSystem& windows) : windows_(windows) {}
  std::string_view name() const override { return "webview"; }
  void call(std::string_view command, Invocation& call, Completion& done) override;

 private:
  WindowSystem& windows_;
};

}  // namespace quorl::shell
