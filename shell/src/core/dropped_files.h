// Files dropped on the window by another program. The web view gives the page only the drop's
// types, never the files, so the host reads the drop's URI list itself: the regular files it
// names become readable by the page, as a dialog pick does, and their paths reach the page as one
// event. Nothing else the list names is granted.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/fs_scope.h"
#include "core/services/event_service.h"

namespace quorl::shell {

// The event that carries a drop's paths to the page: {"paths": [absolute path, ...]}.
inline constexpr std::string_view kFileDropEvent = "file-drop";

// The absolute paths of the regular files a text/uri-list names, in its order, each once. Only
// local `file:` URIs count; a line with another scheme or host, a bad escape, a NUL, a `.` or
// `..` segment, or naming a folder or no file at all is left out.
std::vector<std::string> dropped_file_paths(std::string_view uri_list);

// Grants every dropped regular file to the scope and tells the page; the paths granted.
std::vector<std::string> accept_file_drop(std::string_view uri_list, FsScope& scope,
                                          EventService& events);

}  // namespace quorl::shell
