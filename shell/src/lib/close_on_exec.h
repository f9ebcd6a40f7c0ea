// Descriptors the host opens never pass into a restarted process: a listener that leaked into the
// new image would keep its port taken there.
#pragma once

#include <fcntl.h>

namespace quorl::shell {

// Marks a descriptor close-on-exec; for those opened by libraries that cannot be told so at once.
// Close-on-exec is the only descriptor flag there is, so it is set without reading the others
// first: one system call, which counts for the relay's accepted connections.
inline void keep_from_exec(int descriptor) {
  if (descriptor < 0) return;
  ::fcntl(descriptor, F_SETFD, FD_CLOEXEC);
}

}  // namespace quorl::shell
