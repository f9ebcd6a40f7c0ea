/*
 * Checks the page's arguments, opens a native dialog and answers from the dialog's callback.
 * Chosen paths pass through the shared scope on their way back, which is what lets later file
 * commands use them. A dismissed dialog answers null rather than a rejection.
 */
#include "core/services/dialog_service.h"

#include "core/arguments.h"
#include "core/texts.h"

namespace quorl::shell {

Extracted<std::vector<DialogFilter>> dialog_filters(const Invocation& call) {
  std::vector<DialogFilter> filters;
  const auto& args = call.args();
  // Missing or null filters mean an empty list, not an error.
  if (!args.is_object() || !args.contains("filters") || args["filters"].is_null()) return filters;
  const auto& list = args["filters"];
  auto bad = [&] {
    return Extracted<std::vector<DialogFilter>>::refused(
        texts::invalid_argument(call.command, "filters", "expected a list of {name, extensions}"));
  };
  if (!list.is_array()) return bad();
  for (const auto& entry : list) {
    // The object test must come first, since value() throws on other types. Its null default makes
    // a missing key fail the type test instead of throwing. One bad entry refuses the whole list.
    if (!entry.is_object() || !entry.value("name", nlohmann::json()).is_string() ||
        !entry.value("extensions", nlohmann::json()).is_array())
      return bad();
    DialogFilter filter{entry["name"].get<std::string>(), {}};
    for (const auto& ext : entry["extensions"]) {
      if (!ext.is_string()) return bad();
      filter.extensions.push_back(ext.get<std::string>());
    }
    filters.push_back(std::move(filter));
  }
  return filters;
}

DialogService::DialogService(FileDialogs& dialogs, FsScope& scope)
    : dialogs_(dialogs), scope_(scope) {}

void DialogService::call(std::string_view command, Invocation& call, Completion& done) {
  // Parsed before the command is looked at, so malformed filters are what gets rejected even for
  // an unknown command.
  auto filters = dialog_filters(call);
  if (!filters.ok()) return done(Answer::reject(filters.rejection()));
  if (command == "open") {
    auto multiple = bool_argument(call, "multiple", false);
    auto directory = bool_argument(call, "directory", false);
    for (auto* flag : {&multiple, &directory})
      if (!flag->ok()) return done(Answer::reject(flag->rejection()));
    OpenDialogRequest request{*multiple, *directory, *filters};
    // The callback takes its own copy of the flag and takes over `done`, because it may run after
    // this function has returned.
    return dialogs_.pick_files(request, [this, many = request.multiple, done = std::move(done)](
                                            std::vector<std::string> chosen) {
      // Granted before answering, so the page can use a path as soon as it receives it.
      for (const auto& path : chosen) scope_.allow(path);
      if (chosen.empty()) return done(Answer::value(nullptr));
      // The answer's shape follows the request, not the count: with `multiple` set, even one file
      // comes back as a list.
      if (!many) return done(Answer::value(chosen.front()));
      done(Answer::value(chosen));
    });
  }
  if (command == "save") {
    auto default_path = optional_string_argument(call, "defaultPath", "");
    if (!default_path.ok()) return done(Answer::reject(default_path.rejection()));
    SaveDialogRequest request{*default_path, *filters};
    return dialogs_.pick_save_path(request, [this, done = std::move(done)](
                                                std::optional<std::string> chosen) {
      if (!chosen) return done(Answer::value(nullptr));
      scope_.allow(*chosen);
      done(Answer::value(*chosen));
    });
  }
  done(Answer::reject(texts::command_not_found("plugin:dialog|" + std::string(command))));
}

}  // namespace quorl::shell
