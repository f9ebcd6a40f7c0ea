/*
 * Keeps each object as one file named by its key. An upload runs from begin_put through
 * Upload::write to Upload::finish, which moves the bytes from a part file under incoming to their
 * final name under objects. Both directories sit under one root because a hard link cannot cross
 * file systems. The reading calls go straight to the objects directory, and a key passes valid_key
 * before it becomes part of a path.
 */
#include "object_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <fstream>
#include <random>

#include <openssl/evp.h>

namespace quorl::cloud::files {
namespace fs = std::filesystem;
namespace {

// Closes a descriptor on every path out.
struct Descriptor {
  // A negative value, as a failed open returns, means there is nothing to close.
  int fd;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

bool write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    // write may take fewer bytes than it was given: if 4 of 10 are taken, the loop goes round
    // again with the other 6.
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      // A signal arrived before anything was written, so the same bytes are tried again.
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// On POSIX systems a new name is sure to survive a crash only once its directory is flushed too;
// flushing the file alone does not cover it.
bool sync_directory(const fs::path& dir) {
  Descriptor d{::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
  return d.fd >= 0 && ::fsync(d.fd) == 0;
}

std::string temporary_name(const std::string& key) {
  // The counter keeps names apart between threads of this process, the random number between
  // processes and restarts. One generator per thread needs no lock.
  static std::atomic<std::uint64_t> counter{0};
  thread_local std::mt19937_64 random{std::random_device{}()};
  return key + "." + std::to_string(counter++) + "." + std::to_string(random()) + ".part";
}

}  // namespace

ObjectStore::ObjectStore(fs::path root) : objects_(root / "objects"), incoming_(root / "incoming") {
  fs::create_directories(objects_);
  fs::create_directories(incoming_);
  // Runs after the directories are made because the root must exist by now. It also narrows a root
  // that was there before to its owner.
  fs::permissions(root, fs::perms::owner_all, fs::perm_options::replace);
}

bool ObjectStore::valid_key(std::string_view key) {
  if (key.size() != 36) return false;
  for (std::size_t i = 0; i < key.size(); ++i) {
    const char c = key[i];
    // Groups of 8, 4, 4, 4 and 12 digits put the dashes at 8, 13, 18 and 23. Capitals are refused,
    // so one UUID has one file name, and no slash or dot can get through.
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

fs::path ObjectStore::path_of(const std::string& key) const { return objects_ / key; }

ObjectStore::Stored ObjectStore::put_new(const std::string& key, std::string_view bytes) {
  auto upload = begin_put(key);
  // Returning here destroys the upload, which removes its part file.
  if (!upload || !upload->write(bytes)) return Stored::failed;
  return upload->finish();
}

std::unique_ptr<ObjectStore::Upload> ObjectStore::begin_put(const std::string& key) const {
  if (!valid_key(key)) return nullptr;
  fs::path part = incoming_ / temporary_name(key);
  // O_EXCL makes the open fail if the name is already there, so two uploads cannot share a part
  // file.
  const int descriptor = ::open(part.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (descriptor < 0) return nullptr;
  // The constructor is private, so make_unique cannot reach it. The upload holds a reference to
  // this store, which must outlive it.
  return std::unique_ptr<Upload>(new Upload(*this, key, std::move(part), descriptor));
}

// After a finish that got as far as linking, both members are already cleared and nothing happens
// here. Otherwise this removes the part file.
ObjectStore::Upload::~Upload() {
  if (descriptor_ >= 0) ::close(descriptor_);
  if (!part_.empty()) ::unlink(part_.c_str());
}

bool ObjectStore::Upload::write(std::string_view bytes) {
  // A failure sticks: accepting more bytes after a lost piece would leave a gap in the object.
  if (failed_ || descriptor_ < 0) return false;
  failed_ = !write_all(descriptor_, bytes);
  return !failed_;
}

ObjectStore::Stored ObjectStore::Upload::finish() {
  if (descriptor_ < 0) return Stored::failed;
  // The bytes are flushed before the link, so that the final name cannot appear ahead of its
  // contents after a crash.
  const bool flushed = !failed_ && ::fsync(descriptor_) == 0;
  ::close(descriptor_);
  descriptor_ = -1;
  if (!flushed) return Stored::failed;
  // link() never replaces an existing name: the first complete upload of a key wins.
  const int linked = ::link(part_.c_str(), store_.path_of(key_).c_str());
  // Saved at once, because the unlink below may overwrite errno.
  const int link_error = errno;
  ::unlink(part_.c_str());
  part_.clear();
  if (linked != 0) return link_error == EEXIST ? Stored::exists : Stored::failed;
  return sync_directory(store_.objects_) ? Stored::stored : Stored::failed;
}

std::optional<std::string> ObjectStore::read(const std::string& key) const {
  if (!valid_key(key)) return std::nullopt;
  std::ifstream file(path_of(key), std::ios::binary);
  if (!file) return std::nullopt;
  std::string bytes;
  file.seekg(0, std::ios::end);
  bytes.resize(static_cast<std::size_t>(file.tellg()));
  file.seekg(0);
  // A short read counts as a failure. An empty object gives an empty string, not nullopt.
  if (!file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) return std::nullopt;
  return bytes;
}

std::optional<fs::path> ObjectStore::path(const std::string& key) const {
  if (!valid_key(key)) return std::nullopt;
  return path_of(key);
}

std::optional<std::uintmax_t> ObjectStore::size(const std::string& key) const {
  if (!valid_key(key)) return std::nullopt;
  std::error_code error;
  const auto bytes = fs::file_size(path_of(key), error);
  if (error) return std::nullopt;
  return bytes;
}

std::optional<std::string> ObjectStore::head(const std::string& key, std::size_t count) const {
  if (!valid_key(key)) return std::nullopt;
  std::ifstream file(path_of(key), std::ios::binary);
  if (!file) return std::nullopt;
  std::string bytes(count, '\0');
  file.read(bytes.data(), static_cast<std::streamsize>(count));
  // A short object ends the read early: asking for 16 bytes of a 5-byte object returns 5, without
  // padding.
  bytes.resize(static_cast<std::size_t>(file.gcount()));
  return bytes;
}

std::optional<std::string> ObjectStore::sha256_hex(const std::string& key) const {
  if (!valid_key(key)) return std::nullopt;
  std::ifstream file(path_of(key), std::ios::binary);
  if (!file) return std::nullopt;
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
  if (!context || EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1) return std::nullopt;
  std::array<char, 1 << 16> chunk;
  while (file) {
    file.read(chunk.data(), chunk.size());
    // The last read usually fails at the end of the file and still delivers bytes, so gcount
    // decides, not the stream state: 100000 bytes arrive as 65536 and then 34464.
    if (file.gcount() > 0) EVP_DigestUpdate(context.get(), chunk.data(), static_cast<std::size_t>(file.gcount()));
  }
  // The loop also stops on a read error; only a true end of file may yield a digest.
  if (!file.eof()) return std::nullopt;
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_DigestFinal_ex(context.get(), digest, &length) != 1) return std::nullopt;
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  for (unsigned int i = 0; i < length; ++i) {
    // High four bits first: 0xaf gives "af", and the 32 bytes make 64 characters.
    hex += kHex[digest[i] >> 4];
    hex += kHex[digest[i] & 15];
  }
  return hex;
}

void ObjectStore::remove(const std::string& key) {
  if (!valid_key(key)) return;
  std::error_code ignored;
  fs::remove(path_of(key), ignored);
}

}  // namespace quorl::cloud::files
