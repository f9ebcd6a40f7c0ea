// Whole-file reads with descriptors that stay out of a restarted process.
#pragma once

#include <string>

#include "core/invocation.h"

namespace quorl::shell {

// The file's bytes, or an error text naming the file and the system's reason.
struct FileBytes {
  Bytes bytes;
  std::string error;
};

FileBytes read_file_bytes(const std::string& path);

}  // namespace quorl::shell
