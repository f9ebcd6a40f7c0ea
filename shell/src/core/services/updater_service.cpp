#include "core/services/updater_service.h"

#include "core/texts.h"

namespace quorl::shell {

void UpdaterService::call(std::string_view command, Invocation&, Completion& done) {
  if (command == "check" || command == "download_and_install")
    return done(Answer::reject("updates are not available in this build of the host"));
  done(Answer::reject(texts::command_not_found("plugin:updater|" + std::string(command))));
}

}  // namespace quorl::shell
