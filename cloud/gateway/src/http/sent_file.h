#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

namespace quorl::cloud::http {

// A file sent as an answer's body straight from the disk, a block at a time, so that a large
// download never sits whole in memory. Open for as long as the answer needs it.
class SentFile {
 public:
  // The file opened for reading, or nothing when it cannot be.
  static std::shared_ptr<const SentFile> open(const std::filesystem::path& path);
  ~SentFile();
  SentFile(const SentFile&) = delete;
  SentFile& operator=(const SentFile&) = delete;

  int descriptor() const { return descriptor_; }
  // The size when the file was opened: the answer announces it, and sends that many bytes.
  std::uint64_t size() const { return size_; }

 private:
  SentFile(int descriptor, std::uint64_t size) : descriptor_(descriptor), size_(size) {}
  int descriptor_;
  std::uint64_t size_;
};

}  // namespace quorl::cloud::http
