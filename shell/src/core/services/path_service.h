// `path`: path utilities on POSIX paths, and the user's standard folders by name.
#pragma once

#include <functional>
#include <optional>

#include "core/service.h"

namespace quorl::shell {

// Looks up an environment variable; replaced in tests.
using EnvironmentLookup = std::function<std::optional<std::string>(const char* name)>;

class PathService final : public Service {
 public:
  PathService(std::string app_identifier, EnvironmentLookup environment);
  std::string_view name() const override { return "path"; }
  void call(std::string_view command, Invocation& call, Completion& done) override;

  // The folder a directory name stands for ("Home", "AppData", "Temp", ...), if known.
  std::optional<std::string> directory(std::string_view name) const;

 private:
  std::string app_identifier_;
  EnvironmentLookup environment_;
};

}  // namespace quorl::shell
