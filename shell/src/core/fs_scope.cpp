/*
 * Keeps a locked set of normalised paths and answers whether a given path is in it. The match is
 * exact, so picking a folder does not permit the files inside it.
 */
#include "core/fs_scope.h"

#include <filesystem>

namespace quorl::shell {

std::string normal_absolute_path(const std::string& path) {
  // C file calls stop at a NUL, so a path containing one would name a different file there.
  if (path.empty() || path.find('\0') != std::string::npos) return {};
  std::filesystem::path p(path);
  if (!p.is_absolute()) return {};
  // Works on the text alone, so a file not yet saved is fine: "/a/x/../b/" becomes "/a/b".
  auto normal = p.lexically_normal().string();
  while (normal.size() > 1 && normal.back() == '/') normal.pop_back();
  return normal;
}

void FsScope::allow(const std::string& picked_path) {
  auto normal = normal_absolute_path(picked_path);
  if (normal.empty()) return;
  std::lock_guard lock(mutex_);
  allowed_.insert(std::move(normal));
}

bool FsScope::permits(const std::string& path) const {
  const auto normal = normal_absolute_path(path);
  if (normal.empty()) return false;
  std::lock_guard lock(mutex_);
  return allowed_.contains(normal);
}

}  // namespace quorl::shell
