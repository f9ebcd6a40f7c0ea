#include "core/services/process_service.h"

#include "core/texts.h"

namespace quorl::shell {

ProcessService::ProcessService(std::atomic<bool>& restart_requested, std::function<void()> end_loop)
    : restart_requested_(restart_requested), end_loop_(std::move(end_loop)) {}

void ProcessService::call(std::string_view command, Invocation&, Completion& done) {
  if (command == "restart") {
    // The call never resolves: the page goes away with the process. Its answer is held, not
    // dropped, so that the page is not told of a failure while the host restarts.
    unanswered_restarts_.push_back(std::move(done));
    restart_requested_ = true;
    end_loop_();
    return;
  }
  if (command == "exit") {
    end_loop_();
    return;
  }
  done(Answer::reject(texts::command_not_found("plugin:process|" + std::string(command))));
}

}  // namespace quorl::shell
