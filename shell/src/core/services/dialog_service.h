// `dialog`: the native open and save dialogs. Every path the user picks joins the file-system
// scope until the application exits.
#pragma once

#include "core/arguments.h"
#include "core/fs_scope.h"
#include "core/service.h"
#include "platform/desktop_platform.h"

namespace quorl::shell {

class DialogService final : public Service {
 public:
  DialogService(FileDialogs& dialogs, FsScope& scope);
  std::string_view name() const override { return "dialog"; }
  void call(std::string_view command, Invocation& call, Completion& done) override;

 private:
  FileDialogs& dialogs_;
  FsScope& scope_;
};

// The filters of a dialog call: [{name, extensions: [...]}, ...]; malformed entries are an error.
Extracted<std::vector<DialogFilter>> dialog_filters(const Invocation& call);

}  // namespace quorl::shell
