// Requests forwarded to the front end and waiting for its reply. Each has a one-shot reply channel;
// exactly one of the reply, the waiting request's own clean-up and a stop's drain takes it out of
// the table, so an id ends with at most one reply or one cancel event.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

#include "http_responses.h"

namespace quorl::relay {

// A one-shot channel carrying one Reply from the command that delivers it to the waiting request.
class ReplyChannel {
 public:
  // `wake` is called (on any thread) when a reply arrives or the sending side closes while the
  // receiver waits.
  explicit ReplyChannel(std::function<void()> wake) : wake_(std::move(wake)) {}

  // Sending side. False when the receiver has already stopped listening: the reply is dropped.
  bool send(Reply reply);
  // Sending side gone without a reply.
  void close_sender();

  // Receiving side: a reply or a closed sender is waiting to be taken.
  bool settled() const;
  // Receiving side: asks to be woken; false when there is no need, the channel being settled.
  bool arm_wake();

  enum class Ending { reply, closed, timed_out };
  // Stops listening for good and says how the wait ended; a reply that arrived first is used.
  Ending stop_listening(Reply& out);

 private:
  mutable std::mutex lock_;
  std::optional<Reply> reply_;
  bool sender_closed_ = false;
  bool receiver_gone_ = false;
  bool wake_armed_ = false;
  std::function<void()> wake_;
};

class PendingTable {
 public:
  // False when the entry could not be stored.
  bool insert(std::uint64_t id, std::shared_ptr<ReplyChannel> sender) noexcept;
  std::shared_ptr<ReplyChannel> take(std::uint64_t id);
  // Empties the table, closing every sender, and answers the ids it held.
  std::vector<std::uint64_t> drain();

 private:
  std::mutex lock_;
  std::unordered_map<std::uint64_t, std::shared_ptr<ReplyChannel>> entries_;
};

}  // namespace quorl::relay
