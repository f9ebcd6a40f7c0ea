// `app`: the application's identity and version, and listeners for application events (none are
// emitted on the desktop, so a listener only needs to be kept until removed).
#pragma once

#include <map>
#include <mutex>

#include "core/app_context.h"
#include "core/service.h"

namespace quorl::shell {

class AppService final : public Service {
 public:
  AppService(PackageInfo package, std::string toolkit_version);
  std::string_view name() const override { return "app"; }
  void call(std::string_view command, Invocation& call, Completion& done) override;

 private:
  PackageInfo package_;
  std::string toolkit_version_;
  std::mutex mutex_;
  std::uint64_t next_listener_ = 1;
  std::map<std::uint64_t, std::pair<std::string, std::shared_ptr<PageChannel>>> listeners_;
};

}  // namespace quorl::shell
