// `opener`: opens a URL in the system's default handler, but only a URL that matches one of the
// patterns of its command scope (the maker's site and the privacy contact address).
#pragma once

#include "core/allow_list.h"
#include "core/service.h"
#include "platform/desktop_platform.h"

namespace quorl::shell {

// True when the URL may be opened under the scope's allow and deny patterns.
bool opener_scope_permits(const CommandScope& scope, const std::string& url);

class OpenerService final : public Service {
 public:
  OpenerService(const CommandScope& scope, ExternalOpener& opener);
  std::string_view name() const override { return "opener"; }
  void call(std::string_view command, Invocation& call, Completion& done) override;

 private:
  CommandScope scope_;
  ExternalOpener& opener_;
};

}  // namespace quorl::shell
