#include "core/dropped_files.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>

namespace quorl::shell {
namespace {

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool starts_with_ignoring_case(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  return std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
  });
}

// The local path a file URI names, before any look at the disk; nullopt when the URI names none.
std::optional<std::string> local_path_of(std::string_view uri) {
  constexpr std::string_view kScheme = "file://";
  if (!starts_with_ignoring_case(uri, kScheme)) return std::nullopt;
  uri.remove_prefix(kScheme.size());
  // Only this machine: an empty host or `localhost`.
  if (starts_with_ignoring_case(uri, "localhost/")) uri.remove_prefix(std::string_view("localhost").size());
  if (uri.empty() || uri.front() != '/') return std::nullopt;
  // A query or fragment has no place in a dropped file's URI; the characters are escaped in names.
  if (uri.find_first_of("?#") != std::string_view::npos) return std::nullopt;
  std::string path;
  for (std::size_t i = 0; i < uri.size(); ++i) {
    if (uri[i] != '%') {
      path.push_back(uri[i]);
      continue;
    }
    if (i + 2 >= uri.size()) return std::nullopt;
    const int high = hex_value(uri[i + 1]), low = hex_value(uri[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    const char decoded = static_cast<char>(high * 16 + low);
    if (decoded == '\0') return std::nullopt;
    path.push_back(decoded);
    i += 2;
  }
  // No way out of the named place: every `.` and `..` segment is refused, not resolved.
  std::size_t start = 1;
  while (start <= path.size()) {
    const auto end = std::min(path.find('/', start), path.size());
    const std::string_view segment(path.data() + start, end - start);
    if (segment == "." || segment == "..") return std::nullopt;
    start = end + 1;
  }
  return normal_absolute_path(path);
}

bool is_regular_file(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error) && !error;
}

}  // namespace

std::vector<std::string> dropped_file_paths(std::string_view uri_list) {
  std::vector<std::string> paths;
  while (!uri_list.empty()) {
    const auto end = std::min(uri_list.find('\n'), uri_list.size());
    std::string_view line = uri_list.substr(0, end);
    uri_list.remove_prefix(std::min(end + 1, uri_list.size()));
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    auto path = local_path_of(line);
    if (!path || path->empty() || !is_regular_file(*path)) continue;
    if (std::find(paths.begin(), paths.end(), *path) == paths.end()) paths.push_back(std::move(*path));
  }
  return paths;
}

std::vector<std::string> accept_file_drop(std::string_view uri_list, FsScope& scope,
                                          EventService& events) {
  auto paths = dropped_file_paths(uri_list);
  for (const auto& path : paths) scope.allow(path);
  // A drop of nothing readable still tells the page, so that it does not wait for the files.
  events.emit(std::string(kFileDropEvent), {}, nlohmann::json{{"paths", paths}});
  return paths;
}

}  // namespace quorl::shell
