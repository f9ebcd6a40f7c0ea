// `process`: restart. The loop ends, the exit clean-up runs, then the executable starts again.
#pragma once

#include <atomic>
#include <functional>
#include <vector>

#include "core/service.h"

namespace quorl::shell {

class ProcessService final : public Service {
 public:
  ProcessService(std::atomic<bool>& restart_requested, std::function<void()> end_loop);
  std::string_view name() const override { return "process"; }
  void call(std::string_view command, Invocation& call, Completion& done) override;

 private:
  std::atomic<bool>& restart_requested_;
  std::function<void()> end_loop_;
  std::vector<Completion> unanswered_restarts_;
};

}  // namespace quorl::shell
