#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace quorl::cloud::files {

// The bytes of files and logos on disk, one file per object under a key the service made. An
// object is written once: it appears whole (written beside, flushed, then linked into place) or
// not at all, and a second upload of the same key is refused rather than replacing it.
class ObjectStore {
 public:
  explicit ObjectStore(std::filesystem::path root);

  // Keys are the service's UUIDs in their text form; nothing else ever reaches a path.
  static bool valid_key(std::string_view key);

  enum class Stored { stored, exists, failed };
  Stored put_new(const std::string& key, std::string_view bytes);

  std::optional<std::string> read(const std::string& key) const;
  std::optional<std::uintmax_t> size(const std::string& key) const;
  // The first bytes of an object, to tell its kind.
  std::optional<std::string> head(const std::string& key, std::size_t count) const;
  // Lower-case hexadecimal SHA-256 of an object's bytes.
  std::optional<std::string> sha256_hex(const std::string& key) const;
  void remove(const std::string& key);

 private:
  std::filesystem::path path_of(const std::string& key) const;
  std::filesystem::path objects_;
  std::filesystem::path incoming_;
};

}  // namespace quorl::cloud::files
