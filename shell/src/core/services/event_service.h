// `event`: named events between the page and native code. A listener is a channel the page
// passed; every emit of its event sends it {event, id, payload} in order.
#pragma once

#include <map>
#include <mutex>

#include "core/service.h"

namespace quorl::shell {

// Letters, digits, '-', '/', ':' and '_', at least one.
bool is_valid_event_name(std::string_view name);

class EventService final : public Service {
 public:
  std::string_view name() const override { return "event"; }
  void call(std::string_view command, Invocation& call, Completion& done) override;

  // Sends the payload to every listener of the event whose target matches; the number reached.
  std::size_t emit(const std::string& event, const std::string& target,
                   const nlohmann::json& payload);

 private:
  struct Listener {
    std::string event;
    std::string target;  // empty: any target
    std::shared_ptr<PageChannel> channel;
  };

  std::mutex mutex_;
  std::uint64_t next_id_ = 1;
  std::map<std::uint64_t, Listener> listeners_;
};

}  // namespace quorl::shell
