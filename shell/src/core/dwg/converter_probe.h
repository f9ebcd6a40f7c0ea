// What the bridge can say about the local converter `quorl-dwg-helper` beside the executable.
// It never starts the program: every answer is an `unavailable` frame with the reason.
#pragma once

#include <filesystem>
#include <string>
#include <system_error>
#include <variant>

#include "core/invocation.h"

namespace quorl::shell::dwg {

inline constexpr std::string_view kConverterFileName = "quorl-dwg-helper";

// The path of the running executable, or the system's error.
using ExecutablePath = std::variant<std::filesystem::path, std::error_code>;
ExecutablePath running_executable();

// The reason the converter cannot be used, for the executable at that path.
std::string converter_unavailable_reason(const ExecutablePath& executable);

// The conversion step: the `unavailable` frame for the converter's state.
Bytes run_conversion(const ExecutablePath& executable);

}  // namespace quorl::shell::dwg
