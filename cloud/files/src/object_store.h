#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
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

  // An object written as its bytes arrive: the bytes go to a file beside the objects, which
  // becomes the object at `finish`. Dropped unfinished, it leaves nothing behind.
  class Upload {
   public:
    ~Upload();
    Upload(const Upload&) = delete;
    Upload& operator=(const Upload&) = delete;
    bool write(std::string_view bytes);
    Stored finish();

   private:
    friend class ObjectStore;
    Upload(const ObjectStore& store, std::string key, std::filesystem::path part, int descriptor)
        : store_(store), key_(std::move(key)), part_(std::move(part)), descriptor_(descriptor) {}
    const ObjectStore& store_;
    std::string key_;
    std::filesystem::path part_;
    int descriptor_;
    bool failed_ = false;
  };
  // Nothing when the key is not one of ours or the file beside cannot be made.
  std::unique_ptr<Upload> begin_put(const std::string& key) const;

  std::optional<std::string> read(const std::string& key) const;
  // The object's path, for sending it from the disk; nothing when the key is not one of ours.
  std::optional<std::filesystem::path> path(const std::string& key) const;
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
