// `updater`: registered with the context's feed settings. Checking and installing are not built
// into this host yet, so both say so instead of pretending there is no update.
#pragma once

#include "core/app_context.h"
#include "core/service.h"

namespace quorl::shell {

class UpdaterService final : public Service {
 public:
  explicit UpdaterService(UpdateFeedSettings feed) : feed_(std::move(feed)) {}
  std::string_view name() const override { return "updater"; }
  void call(std::string_view command, Invocation& call, Completion& done) override;
  const UpdateFeedSettings& feed() const { return feed_; }

 private:
  UpdateFeedSettings feed_;
};

}  // namespace quorl::shell
