/*
 * Runs four file commands for the page. Arguments and the path scope are checked in the call
 * itself; reading and writing then go to `spawn_` as tasks that own their data and the completion,
 * and send the answer when finished. `open` makes its system call at once and puts the descriptor
 * in the resource table, and the id it answers is what a later `write` names. The scope is asked
 * where a path comes in, so `write` relies on the check made by `open`.
 */
#include "core/services/fs_service.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "core/arguments.h"
#include "core/file_bytes.h"
#include "core/texts.h"

namespace quorl::shell {
namespace {

// Owns the descriptor and closes it when the last holder lets go. Copying is off because two
// copies would close the same number twice.
class OpenFile final : public Resource {
 public:
  explicit OpenFile(int fd) : fd_(fd) {}
  ~OpenFile() override { ::close(fd_); }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

// Reads errno, so call it straight after the failing system call, before anything else can replace
// the value.
std::string system_error_text(const std::string& what, const std::string& path) {
  return "failed to " + what + " " + path + ": " + std::strerror(errno);
}

// Writes every byte; an error text, or empty.
std::string write_all(int fd, const Bytes& bytes, const std::string& path) {
  std::size_t written = 0;
  // A write may take fewer bytes than asked: if 4 of 10 are taken, the next round starts at offset
  // 4 with 6 left. An empty body makes no system call and counts as success.
  while (written < bytes.size()) {
    const auto n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      return system_error_text("write", path);
    }
    written += static_cast<std::size_t>(n);
  }
  return {};
}

}  // namespace

std::string percent_decode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // "%2F" becomes 2 * 16 + 15 = 47, which is '/'. A '%' without two hex digits after it stays as
    // it is, and decoded output is not decoded again: "%2541" gives "%41".
    if (text[i] == '%' && i + 2 < text.size() && hex_value(text[i + 1]) >= 0 &&
        hex_value(text[i + 2]) >= 0) {
      out.push_back(static_cast<char>(hex_value(text[i + 1]) * 16 + hex_value(text[i + 2])));
      i += 2;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

FsService::FsService(FsScope& scope, ResourceTable& resources, Spawn spawn)
    : scope_(scope), resources_(resources), spawn_(std::move(spawn)) {}

void FsService::call(std::string_view command, Invocation& call, Completion& done) {
  if (command == "read_file") return read_file(call, done);
  if (command == "write_file") return write_file(call, done);
  if (command == "open") return open(call, done);
  if (command == "write") return write(call, done);
  done(Answer::reject(texts::command_not_found("plugin:fs|" + std::string(command))));
}

void FsService::read_file(Invocation& call, Completion& done) {
  auto path = string_argument(call, "path");
  if (!path.ok()) return done(Answer::reject(path.rejection()));
  auto file = *path;
  if (!scope_.permits(file)) return done(Answer::reject(std::string(texts::kPathNotAllowed)));
  spawn_([file = std::move(file), done = std::move(done)] {
    auto read = read_file_bytes(file);
    if (!read.error.empty()) return done(Answer::reject(read.error));
    done(Answer::raw(std::move(read.bytes)));
  });
}

void FsService::write_file(Invocation& call, Completion& done) {
  const std::string* header = call.header(kPathHeader);
  if (header == nullptr)
    return done(Answer::reject(texts::invalid_argument(call.command, "path", "missing header")));
  auto* body = std::get_if<Bytes>(&call.body);
  if (body == nullptr)
    return done(Answer::reject(texts::invalid_argument(call.command, "data", "expected raw bytes")));
  auto file = percent_decode(*header);
  // The decoded path is checked, the same string that is opened below.
  if (!scope_.permits(file)) return done(Answer::reject(std::string(texts::kPathNotAllowed)));
  spawn_([file = std::move(file), bytes = std::move(*body), done = std::move(done)] {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return done(Answer::reject(system_error_text("open", file)));
    OpenFile closer(fd);
    auto error = write_all(fd, bytes, file);
    done(error.empty() ? Answer::value(nullptr) : Answer::reject(error));
  });
}

void FsService::open(Invocation& call, Completion& done) {
  auto path = string_argument(call, "path");
  if (!path.ok()) return done(Answer::reject(path.rejection()));
  const auto& file = *path;
  if (!scope_.permits(file)) return done(Answer::reject(std::string(texts::kPathNotAllowed)));
  bool flags_of[6] = {};
  // The order must match the names bound below, since the options are unpacked by position.
  const char* kOptionNames[6] = {"read", "write", "append", "truncate", "create", "createNew"};
  for (int i = 0; i < 6; ++i) {
    auto value = bool_member(call, "options", kOptionNames[i], false);
    if (!value.ok()) return done(Answer::reject(value.rejection()));
    flags_of[i] = *value;
  }
  const auto [read, write, append, truncate, create, create_new] = flags_of;
  const bool writing = write || append;
  // With write and create set, the flags come to O_WRONLY | O_CREAT besides O_CLOEXEC. Append
  // alone also opens for writing, and no option at all opens for reading only.
  int flags = O_CLOEXEC | (writing ? (read ? O_RDWR : O_WRONLY) : O_RDONLY);
  if (append) flags |= O_APPEND;
  if (truncate) flags |= O_TRUNC;
  if (create) flags |= O_CREAT;
  if (create_new) flags |= O_CREAT | O_EXCL;
  const int fd = ::open(file.c_str(), flags, 0644);
  if (fd < 0) return done(Answer::reject(system_error_text("open", file)));
  done(Answer::value(resources_.add(std::make_shared<OpenFile>(fd))));
}

void FsService::write(Invocation& call, Completion& done) {
  const std::string* header = call.header(kResourceHeader);
  auto* body = std::get_if<Bytes>(&call.body);
  if (header == nullptr || body == nullptr)
    return done(Answer::reject(
        texts::invalid_argument(call.command, "rid", "expected raw bytes and an open file's id")));
  std::uint32_t id = 0;
  try {
    id = static_cast<std::uint32_t>(std::stoul(*header));
  } catch (...) {
    return done(Answer::reject(std::string(texts::kUnknownResource)));
  }
  // An id of another kind of resource fails the cast and is refused like an unknown one.
  auto file = std::dynamic_pointer_cast<OpenFile>(resources_.get(id));
  if (!file) return done(Answer::reject(std::string(texts::kUnknownResource)));
  // Holding the shared pointer keeps the descriptor open until the write ends, even if the table
  // drops the file meanwhile.
  spawn_([file, bytes = std::move(*body), done = std::move(done)] {
    auto error = write_all(file->fd(), bytes, "the open file");
    done(error.empty() ? Answer::value(bytes.size()) : Answer::reject(error));
  });
}

}  // namespace quorl::shell
