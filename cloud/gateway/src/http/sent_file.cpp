/*
 * Opens a regular file for reading and ties its descriptor to a shared object, which closes it
 * when the last owner lets go.
 */
#include "http/sent_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorl::cloud::http {

std::shared_ptr<const SentFile> SentFile::open(const std::filesystem::path& path) {
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return nullptr;
  struct stat status {};
  // Checks the open descriptor, not the path, so type and size belong to the file actually opened.
  if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(descriptor);
    return nullptr;
  }
  return std::shared_ptr<const SentFile>(new SentFile(descriptor, static_cast<std::uint64_t>(status.st_size)));
}

SentFile::~SentFile() { ::close(descriptor_); }

}  // namespace quorl::cloud::http
