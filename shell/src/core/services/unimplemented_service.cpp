/*
 * Refuses each call with a text naming the service and the command.
 */
#include "core/services/unimplemented_service.h"

namespace quorl::shell {

void UnimplementedService::call(std::string_view command, Invocation&, Completion& done) {
  done(Answer::reject(name_ + "|" + std::string(command) + " is not available on this host"));
}

}  // namespace quorl::shell
