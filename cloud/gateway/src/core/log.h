#pragma once

#include <string_view>

namespace quorl::cloud {

// Writes one event as one line on standard error. Threads write whole lines, never pieces of
// each other's, and line breaks inside the text become blanks. Never pass a secret.
void log_line(std::string_view text);

}  // namespace quorl::cloud
