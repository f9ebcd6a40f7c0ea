// The per-user install folder of the desktop host and its atomic update.
//
//   <root>/versions/<version>/quorl     one folder per installed version
//   <root>/current -> versions/<version> the version that starts; replaced by one rename
//
// An update unpacks the verified package into a fresh folder beside the others, then points
// `current` at it with a single rename. Until that rename the old version is what starts; after it,
// the new one. Nothing of the old version is touched, so a failure at any step leaves it runnable.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace quorl::shell::updates {

inline constexpr std::string_view kVersionsFolder = "versions";
inline constexpr std::string_view kCurrentLink = "current";
inline constexpr std::string_view kExecutableName = "quorl";

// The steps of an install, in order; tests make each one fail in turn.
enum class InstallStep { unpack, check, place, link, tidy };

struct InstallFolder {
  std::filesystem::path root;
  std::string running_version;  // the version folder the running executable sits in
};

// The install folder that holds this executable, when it runs from one.
std::optional<InstallFolder> install_folder_of(const std::filesystem::path& executable);

// What a restart starts: the current version of the install folder, else the same executable.
std::filesystem::path executable_to_restart(const std::filesystem::path& running_executable);

struct InstallOptions {
  // Called before each step; throwing stands for a failure of that step.
  std::function<void(InstallStep)> before_step;
};

// Installs a verified package (a gzip-compressed tar of the files of one version, the executable
// at its top) as `version` and makes it current. Empty on success, else the reason; on failure
// `current` is unchanged and nothing new is left behind.
std::string install_package(const std::filesystem::path& root, const std::filesystem::path& package,
                            const std::string& version, const InstallOptions& options = {});

}  // namespace quorl::shell::updates
