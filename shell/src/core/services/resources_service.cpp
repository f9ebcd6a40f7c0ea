/*
 * Carries out `close`, which releases an entry of the shared resource table by its id and answers
 * null.
 */
#include "core/services/resources_service.h"

#include "core/arguments.h"
#include "core/texts.h"

namespace quorl::shell {

void ResourcesService::call(std::string_view command, Invocation& call, Completion& done) {
  if (command != "close")
    return done(Answer::reject(texts::command_not_found("plugin:resources|" + std::string(command))));
  auto rid = u64_argument(call, "rid");
  if (!rid.ok()) return done(Answer::reject(rid.rejection()));
  const auto id = *rid;
  // The range check must come first: the cast would turn 4294967296 into 0.
  if (id > UINT32_MAX || !table_.close(static_cast<std::uint32_t>(id)))
    return done(Answer::reject(std::string(texts::kUnknownResource)));
  done(Answer::value(nullptr));
}

}  // namespace quorl::shell
