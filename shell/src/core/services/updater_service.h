// `updater`: checks the feed of the application context for a newer version and, on request,
// downloads its package, verifies the package's minisign signature against the build's public key
// and installs it atomically into the install folder the host runs from. The restart that starts
// the new version is the process service's.
#pragma once

#include <atomic>
#include <functional>
#include <optional>

#include "core/app_context.h"
#include "core/resource_table.h"
#include "core/service.h"
#include "core/updates/http_fetcher.h"
#include "core/updates/install_folder.h"
#include "core/updates/minisign.h"

namespace quorl::shell {

struct UpdaterSetup {
  UpdateFeedSettings feed;
  std::string running_version;
  // Where this host is installed; none when it runs from elsewhere (a build folder), where it
  // may check but not replace itself.
  std::optional<updates::InstallFolder> install_folder;
  updates::HttpFetcher* fetcher = nullptr;
  ResourceTable* resources = nullptr;
  // Runs network and disk work off the receiving thread.
  std::function<void(std::function<void()>)> spawn_blocking;
  updates::InstallOptions install_options;
};

class UpdaterService final : public Service {
 public:
  explicit UpdaterService(UpdaterSetup setup);
  std::string_view name() const override { return "updater"; }
  void call(std::string_view command, Invocation& call, Completion& done) override;
  const UpdateFeedSettings& feed() const { return setup_.feed; }

 private:
  void check(Completion done);
  void download_and_install(Invocation& call, Completion& done);
  Answer install(const struct PendingUpdate& update, PageChannel& events);

  UpdaterSetup setup_;
  std::optional<updates::PublicKey> public_key_;
  std::atomic<bool> installing_{false};
};

}  // namespace quorl::shell
