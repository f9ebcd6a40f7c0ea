/*
 * Installs a release package next to the running version and switches to it through a symbolic
 * link. `install_package` unpacks into a hidden staging folder, checks the executable, renames the
 * folder to its version and only then replaces the link, so a failure up to that point leaves the
 * old version current. `install_folder_of` recognises this layout from the path of the executable,
 * and `executable_to_restart` uses it to start whatever the link names. Failures come back as
 * texts, and an empty text means success.
 */
#include "core/updates/install_folder.h"

#include <archive.h>
#include <archive_entry.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <random>
#include <system_error>

namespace quorl::shell::updates {
namespace {

namespace fs = std::filesystem;

std::string random_suffix() {
  static thread_local std::mt19937_64 generator{std::random_device{}()};
  // Sixteen hex digits, padded with zeros, and the closing null.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(generator()));
  return text;
}

// A plain version text: no separator or parent reference can reach a path through it.
bool is_safe_version(const std::string& version) {
  // Refusing a leading dot rules out "." and "..", and keeps versions apart from the staging
  // folders, whose names start with a dot. "1.2.0-rc+5" passes; "1/2" does not.
  if (version.empty() || version.size() > 64 || version.front() == '.') return false;
  for (char c : version)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '.' || c == '-' || c == '+'))
      return false;
  return true;
}

struct ArchiveReader {
  archive* handle = archive_read_new();
  ~ArchiveReader() { archive_read_free(handle); }
};
struct DiskWriter {
  archive* handle = archive_write_disk_new();
  ~DiskWriter() { archive_write_free(handle); }
};

// Unpacks regular files and folders only, never outside `into`.
std::string unpack(const fs::path& package, const fs::path& into) {
  ArchiveReader reader;
  DiskWriter writer;
  // With just gzip and tar enabled, a package in another format is refused as unreadable.
  archive_read_support_filter_gzip(reader.handle);
  archive_read_support_format_tar(reader.handle);
  // The flags keep the stored permissions, refuse ".." and writing through links, and never
  // replace an existing file.
  archive_write_disk_set_options(writer.handle, ARCHIVE_EXTRACT_PERM | ARCHIVE_EXTRACT_SECURE_NODOTDOT |
                                                    ARCHIVE_EXTRACT_SECURE_SYMLINKS | ARCHIVE_EXTRACT_NO_OVERWRITE);
  if (archive_read_open_filename(reader.handle, package.c_str(), 1 << 20) != ARCHIVE_OK)
    return std::string("cannot open the update package: ") + archive_error_string(reader.handle);
  archive_entry* entry = nullptr;
  for (;;) {
    const int status = archive_read_next_header(reader.handle, &entry);
    if (status == ARCHIVE_EOF) break;
    if (status != ARCHIVE_OK) return std::string("the update package is damaged: ") + archive_error_string(reader.handle);
    const auto type = archive_entry_filetype(entry);
    if (type != AE_IFREG && type != AE_IFDIR) return "the update package holds something other than files and folders";
    // The absolute check below has to come before `into / name`, because joining an absolute name
    // would drop `into`.
    const fs::path name = archive_entry_pathname(entry);
    // Names are relative and stay inside: the entry is written below `into` only.
    if (name.is_absolute()) return "the update package names a path outside its folder";
    // Compares whole path parts, so "a/../b" is refused while a file named "a..b" is fine.
    for (const auto& part : name)
      if (part == "..") return "the update package names a path outside its folder";
    archive_entry_set_pathname(entry, (into / name).c_str());
    if (archive_write_header(writer.handle, entry) != ARCHIVE_OK)
      return std::string("cannot unpack the update: ") + archive_error_string(writer.handle);
    const void* block = nullptr;
    size_t size = 0;
    la_int64_t offset = 0;
    // Each block comes with its offset, so a sparse file keeps its gaps.
    for (;;) {
      const int read = archive_read_data_block(reader.handle, &block, &size, &offset);
      if (read == ARCHIVE_EOF) break;
      if (read != ARCHIVE_OK) return std::string("the update package is damaged: ") + archive_error_string(reader.handle);
      if (archive_write_data_block(writer.handle, block, size, offset) != ARCHIVE_OK)
        return std::string("cannot unpack the update: ") + archive_error_string(writer.handle);
    }
    // Finishing an entry can fail on its own, for example when its permissions are set, so it is
    // checked like the writes.
    if (archive_write_finish_entry(writer.handle) != ARCHIVE_OK)
      return std::string("cannot unpack the update: ") + archive_error_string(writer.handle);
  }
  return {};
}

std::string step_failure(const char* what, const std::exception& error) { return std::string(what) + ": " + error.what(); }

}  // namespace

// Works from the text of the path: the version is the executable's folder, and the root is two
// levels above that. A path that goes through the current link does not have this shape, so pass
// the resolved one.
std::optional<InstallFolder> install_folder_of(const fs::path& executable) {
  const fs::path version_folder = executable.parent_path();
  const fs::path versions = version_folder.parent_path();
  if (executable.filename() != kExecutableName || versions.filename() != kVersionsFolder) return std::nullopt;
  const fs::path root = versions.parent_path();
  std::error_code error;
  // A missing link counts as not installed and raises no exception.
  if (!fs::is_symlink(root / kCurrentLink, error)) return std::nullopt;
  return InstallFolder{root, version_folder.filename().string()};
}

fs::path executable_to_restart(const fs::path& running_executable) {
  // Going through the link, not the running version's own folder, is what makes a restart pick up
  // a new version.
  if (auto folder = install_folder_of(running_executable))
    return folder->root / kCurrentLink / kExecutableName;
  return running_executable;
}

std::string install_package(const fs::path& root, const fs::path& package, const std::string& version,
                            const InstallOptions& options) {
  if (!is_safe_version(version)) return "the update's version is not a plain version text";
  const fs::path versions = root / kVersionsFolder;
  // Staged beside its target so that the later rename stays on one file system and moves the
  // folder in one step. Version 1.2.0 gives ".1.2.0.incoming-" and a random suffix.
  const fs::path staged = versions / ("." + version + ".incoming-" + random_suffix());
  const fs::path target = versions / version;
  const fs::path new_link = root / ("." + std::string(kCurrentLink) + "-" + random_suffix());
  std::error_code ignored;
  // The hook runs inside the try blocks: if it throws before the link step is done, the install is
  // undone, while a throw at `tidy` is swallowed.
  auto step = [&](InstallStep which) {
    if (options.before_step) options.before_step(which);
  };
  // Must be read before the link changes. A link to version 1.1.0 gives "1.1.0"; an unreadable
  // link gives an empty name, which matches no folder when tidying.
  const std::string previous_version = fs::read_symlink(root / kCurrentLink, ignored).filename().string();
  bool placed = false;
  try {
    step(InstallStep::unpack);
    fs::create_directories(versions);
    fs::create_directory(staged);
    // Turning the text into an exception sends it through the one clean-up path below.
    if (auto problem = unpack(package, staged); !problem.empty()) throw std::runtime_error(problem);

    step(InstallStep::check);
    struct stat info {};
    const fs::path executable = staged / kExecutableName;
    // `lstat` does not follow links, so the entry itself must be a regular file that its owner may
    // execute.
    if (::lstat(executable.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || (info.st_mode & S_IXUSR) == 0)
      throw std::runtime_error("the update package has no executable " + std::string(kExecutableName));

    step(InstallStep::place);
    // A folder of this version left by an earlier attempt never became current: replace it.
    if (fs::exists(target, ignored) && fs::read_symlink(root / kCurrentLink, ignored) != fs::path(kVersionsFolder) / version)
      fs::remove_all(target);
    fs::rename(staged, target);
    placed = true;

    step(InstallStep::link);
    // The target is relative to the root, so the link stays right if the whole install folder is
    // moved.
    fs::create_symlink(fs::path(kVersionsFolder) / version, new_link);
    // rename() replaces the old link in one step: a start sees either version, never neither.
    fs::rename(new_link, root / kCurrentLink);
  } catch (const std::exception& error) {
    // After the folder has been placed, `staged` no longer exists, and removing a missing path is
    // not an error.
    fs::remove_all(staged, ignored);
    fs::remove(new_link, ignored);
    // Replacing the link is the last step that can throw here, so the current link still names the
    // old version and the new folder can go.
    if (placed) fs::remove_all(target, ignored);
    return step_failure("the update could not be installed", error);
  }
  try {
    step(InstallStep::tidy);
    // Keep the new version and the one it replaced; older versions and leftovers go.
    for (const auto& entry : fs::directory_iterator(versions)) {
      const auto name = entry.path().filename().string();
      if (name == version || name == previous_version) continue;
      // A folder that cannot be removed is skipped, and the others are still tidied.
      fs::remove_all(entry.path(), ignored);
    }
  } catch (const std::exception&) {
    // Tidying is optional: the new version is installed and current.
  }
  return {};
}

}  // namespace quorl::shell::updates
