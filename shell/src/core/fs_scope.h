// The paths the file-system commands may touch: only those the user picked in an open or save
// dialog during this run. Nothing is granted statically.
#pragma once

#include <mutex>
#include <set>
#include <string>

namespace quorl::shell {

class FsScope {
 public:
  void allow(const std::string& picked_path);
  bool permits(const std::string& path) const;

 private:
  mutable std::mutex mutex_;
  std::set<std::string> allowed_;
};

// The absolute, lexically normal form of a path, or empty when the path is relative or empty.
std::string normal_absolute_path(const std::string& path);

}  // namespace quorl::shell
