/*
 * Builds the complete line first, then writes it straight to the descriptor under one process-wide
 * lock.
 */
#include "core/log.h"

#include <unistd.h>

#include <mutex>
#include <string>

namespace quorl::cloud {

void log_line(std::string_view text) {
  std::string line(text);
  for (char& c : line) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  line += '\n';
  static std::mutex mutex;
  std::lock_guard lock(mutex);
  std::size_t written = 0;
  while (written < line.size()) {
    // A write may take only part of the line; on an error the remainder is dropped.
    const ssize_t n = ::write(STDERR_FILENO, line.data() + written, line.size() - written);
    if (n <= 0) return;
    written += static_cast<std::size_t>(n);
  }
}

}  // namespace quorl::cloud
