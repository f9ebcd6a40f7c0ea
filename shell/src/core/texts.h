// Every fixed text the host writes, in one place. The page matches some of them exactly.
#pragma once

#include <string>
#include <string_view>

#include "lib/text_rules.h"

namespace quorl::shell::texts {

// Gives, for a command named "x", the text "Command x not allowed by ACL".
inline std::string not_allowed_by_acl(std::string_view command) {
  return "Command " + std::string(command) + " not allowed by ACL";
}
// The services pass the full name of the command, so an unknown path command "x" reads "Command
// plugin:path|x not found".
inline std::string command_not_found(std::string_view command) {
  return "Command " + std::string(command) + " not found";
}
// Takes the bare service name, without the "plugin:" prefix that the services put before a
// command.
inline std::string plugin_not_found(std::string_view service) {
  return "plugin " + std::string(service) + " not found";
}
// The wording itself comes from `invalid_argument_text`. The path service, for example, passes
// "paths" as the argument and "expected a list of strings" as the problem.
inline std::string invalid_argument(std::string_view command, std::string_view argument,
                                    std::string_view problem) {
  return invalid_argument_text(command, argument, problem);
}
// Anything that went wrong inside the host while it answered a call, other than its arguments.
inline std::string internal_error(std::string_view command) {
  return "internal error while running command `" + std::string(command) + "`";
}

// Start-up.
inline constexpr std::string_view kStartupThreadFailed = "unable to create thread with 8MiB stack";
// A view of a literal stays valid for the whole run, so these constants can be kept without a
// copy.
inline constexpr std::string_view kContextBuildFailed =
    "creating the generated application context failed";
inline constexpr std::string_view kRunFailed = "error while running the application";
// Ends in a colon with no space, so the code that appends the cause must add one.
inline constexpr std::string_view kSetupFailedPrefix = "Failed to setup app:";

// DWG bridge rejections and frame messages.
inline constexpr std::string_view kMissingJobId = "missing job id";
inline constexpr std::string_view kDrawingNotRaw = "the drawing must be sent as raw bytes";
inline constexpr std::string_view kInternalStateError = "internal state error";
inline constexpr std::string_view kConversionTaskFailed = "the conversion task failed";
inline constexpr std::string_view kDrawingTooLarge =
    "the drawing is larger than the local import limit";
// Ends in a space, so the cause can follow directly; the next constant is a complete text.
inline constexpr std::string_view kCannotLocateAppPrefix = "cannot locate the app: ";
inline constexpr std::string_view kCannotLocateAppFolder = "cannot locate the app folder";
inline constexpr std::string_view kConverterNotInstalled = "the local converter is not installed";
inline constexpr std::string_view kConverterNotPinned =
    "this build does not pin the local converter";
inline constexpr std::string_view kConverterNotRegularFile =
    "the local converter is not a regular file";

// Raw bodies above what the host holds in memory.
inline constexpr std::string_view kRequestBodyTooLarge = "the request body is larger than the host accepts";

// Services.
inline constexpr std::string_view kUrlNotAllowed = "the URL is not allowed to be opened";
inline constexpr std::string_view kPathNotAllowed = "forbidden path: the file was not picked by the user";
// Covers several cases in the services: an id above 32 bits, one the table does not know, and one
// that is not an update where an update is needed.
inline constexpr std::string_view kUnknownResource = "the resource id is unknown";

}  // namespace quorl::shell::texts
