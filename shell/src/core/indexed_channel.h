// A native-to-page channel: every message carries the next index, and the end marker follows
// the last message, so the page can deliver them in order whatever thread sent them.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "lib/relay_port.h"

namespace quorl::shell {

class ChannelSink {
 public:
  virtual ~ChannelSink() = default;
  // Queues one delivery for the page; false when the page that owned the channel is gone.
  virtual bool deliver(std::uint64_t channel_id, std::uint64_t index, bool end,
                       const std::string& json_message) = 0;
};

class IndexedChannel final : public PageChannel {
 public:
  IndexedChannel(std::uint64_t id, std::shared_ptr<ChannelSink> sink);
  ~IndexedChannel() override;

  bool send(const std::string& json_message) override;
  void close() override;

 private:
  std::mutex mutex_;
  std::uint64_t id_;
  std::uint64_t next_index_ = 0;
  bool closed_ = false;
  std::shared_ptr<ChannelSink> sink_;
};

}  // namespace quorl::shell
