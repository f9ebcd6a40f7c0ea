/*
 * Replaces the running process image by execv: the process id stays and memory starts afresh.
 * Descriptors are marked beforehand, not closed, so they still work if execv fails and the reason
 * can be printed.
 */
#include "platform/gtk/process_restart.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/close_range.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "core/dwg/converter_probe.h"
#include "core/updates/install_folder.h"
#include "lib/close_on_exec.h"

namespace quorl::shell::gtk {
namespace {

// Libraries may have left descriptors without close-on-exec; none of them may reach the new image.
void close_all_on_exec() {
  // Covers descriptor 3 and up in one call; the walk through /proc serves kernels that refuse it.
  if (::syscall(SYS_close_range, 3U, ~0U, CLOSE_RANGE_CLOEXEC) == 0) return;
  DIR* folder = ::opendir("/proc/self/fd");
  if (folder == nullptr) return;
  while (const dirent* entry = ::readdir(folder)) {
    // The entries "." and ".." become 0 and drop out with the standard descriptors.
    const int fd = std::atoi(entry->d_name);
    if (fd > 2) keep_from_exec(fd);
  }
  ::closedir(folder);
}

}  // namespace

void restart_process(char** argv) {
  const auto running = dwg::running_executable();
  const auto* path = std::get_if<std::filesystem::path>(&running);
  const std::filesystem::path executable =
      path != nullptr ? updates::executable_to_restart(*path) : std::filesystem::path("/proc/self/exe");
  close_all_on_exec();
  ::execv(executable.c_str(), argv);
  std::fprintf(stderr, "quorl: restarting failed: %s\n", std::strerror(errno));
}

}  // namespace quorl::shell::gtk
