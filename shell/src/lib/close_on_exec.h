// Descriptors the host opens never pass into a restarted process: a listener that leaked into the
// new image would keep its port taken there.
#pragma once

#include <fcntl.h>

namespace quorl::shell {

// Marks a descriptor close-on-exec; for those opened by libraries that cannot be told so at once.
inline void keep_from_exec(int descriptor) {
  if (descriptor < 0) return;
  const int flags = ::fcntl(descriptor, F_GETFD);
  if (flags >= 0) ::fcntl(descriptor, F_SETFD, flags | FD_CLOEXEC);
}

}  // namespace quorl::shell
