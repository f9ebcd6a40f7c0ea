/*
 * Finds the running executable, looks for the converter in the same folder and turns what it sees
 * into a reason text. A failed lookup travels inside the path variant as an error code, so it too
 * ends up as a reason in the reply frame instead of an exception.
 */
#include "core/dwg/converter_probe.h"

#include <sys/stat.h>

#include "core/dwg/reply_frame.h"
#include "core/texts.h"

namespace quorl::shell::dwg {

ExecutablePath running_executable() {
  std::error_code error;
  // On Linux this link points to the running program's own binary.
  auto path = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return error;
  return path;
}

std::string converter_unavailable_reason(const ExecutablePath& executable) {
  if (const auto* error = std::get_if<std::error_code>(&executable))
    return std::string(texts::kCannotLocateAppPrefix) + error->message();
  const auto& path = std::get<std::filesystem::path>(executable);
  if (!path.has_parent_path()) return std::string(texts::kCannotLocateAppFolder);
  const auto converter = path.parent_path() / kConverterFileName;
  struct stat info {};
  // The path itself is judged: a link, even one to a regular file, is not accepted.
  if (::lstat(converter.c_str(), &info) != 0) return std::string(texts::kConverterNotInstalled);
  if (S_ISREG(info.st_mode)) return std::string(texts::kConverterNotPinned);
  return std::string(texts::kConverterNotRegularFile);
}

Bytes run_conversion(const ExecutablePath& executable) {
  return failure("unavailable", converter_unavailable_reason(executable));
}

}  // namespace quorl::shell::dwg
