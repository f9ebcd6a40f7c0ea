#include "core/indexed_channel.h"

namespace quorl::shell {

IndexedChannel::IndexedChannel(std::uint64_t id, std::shared_ptr<ChannelSink> sink)
    : id_(id), sink_(std::move(sink)) {}

IndexedChannel::~IndexedChannel() = default;

bool IndexedChannel::send(const std::string& json_message) {
  // The index is taken and queued under one lock, so queue order and index order agree.
  std::lock_guard lock(mutex_);
  if (closed_) return false;
  return sink_->deliver(id_, next_index_++, false, json_message);
}

void IndexedChannel::close() {
  std::lock_guard lock(mutex_);
  if (closed_) return;
  closed_ = true;
  sink_->deliver(id_, next_index_++, true, "null");
}

}  // namespace quorl::shell
