/*
 * Reads a file to its end in 64 KiB chunks and reports failure as text. An empty file gives empty
 * bytes and an empty error, so only the error tells the two apart.
 */
#include "core/file_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace quorl::shell {

FileBytes read_file_bytes(const std::string& path) {
  FileBytes out;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    out.error = "failed to open " + path + ": " + std::strerror(errno);
    return out;
  }
  struct stat info {};
  // The size is only a hint for reserving memory; the loop below decides where the file ends.
  if (::fstat(fd, &info) == 0 && info.st_size > 0) out.bytes.reserve(static_cast<std::size_t>(info.st_size));
  std::uint8_t chunk[1 << 16];
  for (;;) {
    const auto n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      out.error = "failed to read " + path + ": " + std::strerror(errno);
      // Bytes read before the failure are dropped, so a partial file is not returned.
      out.bytes.clear();
      break;
    }
    if (n == 0) break;
    out.bytes.insert(out.bytes.end(), chunk, chunk + n);
  }
  ::close(fd);
  return out;
}

}  // namespace quorl::shell
