/*
 * Finds a newer release and installs it, in two calls from the page. `check` reads the feed and
 * stores the release in the resource table, answering with its id; `download_and_install` takes
 * that id back and runs `install`. Both hand their slow work to `spawn_blocking`, and the work
 * uses this object, so the service must outlive it. The atomic `installing_` flag lets one install
 * run at a time.
 */
#include "core/services/updater_service.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>

#include "core/arguments.h"
#include "core/texts.h"
#include "core/updates/release_feed.h"

namespace quorl::shell {

// The handle the page holds on an update found by a check.
struct PendingUpdate final : Resource {
  explicit PendingUpdate(updates::Release r) : release(std::move(r)) {}
  updates::Release release;
};

namespace {

using Json = nlohmann::ordered_json;

// Progress events are sent for at least this many bytes each, so a large package does not flood
// the page with messages.
constexpr std::size_t kProgressStep = 256 * 1024;

// Each thread has its own generator, so no lock is needed.
std::string temporary_name() {
  static thread_local std::mt19937_64 generator{std::random_device{}()};
  return ".download-" + std::to_string(generator()) + ".tar.gz";
}

void send_event(PageChannel& events, Json event) {
  // Text that is not valid UTF-8 gets replacement characters; the default handling of `dump` would
  // throw.
  events.send(event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

// A download file that is removed however the install ends.
class DownloadFile {
 public:
  explicit DownloadFile(std::filesystem::path path) : path_(std::move(path)) {
    // O_EXCL makes the open fail if the name is already taken, rather than write into an existing
    // file.
    fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  }
  ~DownloadFile() {
    if (fd_ >= 0) ::close(fd_);
    ::unlink(path_.c_str());
  }
  DownloadFile(const DownloadFile&) = delete;
  DownloadFile& operator=(const DownloadFile&) = delete;
  bool is_open() const { return fd_ >= 0; }
  const std::filesystem::path& path() const { return path_; }
  // `write` may take fewer bytes than offered, so the loop goes on with the rest, and an
  // interrupted call is repeated. After a failed write, errno holds the reason.
  bool write(std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
      const auto n = ::write(fd_, bytes.data(), bytes.size());
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      bytes = bytes.subspan(static_cast<std::size_t>(n));
    }
    return true;
  }
  // Closing here rather than in the destructor lets a late disk error be reported. Setting `fd_`
  // to -1 keeps the destructor from closing it again.
  bool finish() {
    const bool ok = ::fsync(fd_) == 0 && ::close(fd_) == 0;
    fd_ = -1;
    return ok;
  }

 private:
  std::filesystem::path path_;
  int fd_ = -1;
};

}  // namespace

// A key that does not parse is not an error yet: `check` still works, and `install` refuses.
UpdaterService::UpdaterService(UpdaterSetup setup) : setup_(std::move(setup)) {
  auto key = updates::parse_public_key(setup_.feed.public_key);
  if (auto* parsed = std::get_if<updates::PublicKey>(&key)) public_key_ = *parsed;
}

void UpdaterService::call(std::string_view command, Invocation& call, Completion& done) {
  if (command == "check") return check(std::move(done));
  if (command == "download_and_install") return download_and_install(call, done);
  done(Answer::reject(texts::command_not_found("plugin:updater|" + std::string(command))));
}

void UpdaterService::check(Completion done) {
  setup_.spawn_blocking([this, done = std::move(done)] {
    if (setup_.feed.endpoints.empty()) return done(Answer::reject("no update feed is configured"));
    std::string body;
    const auto error = setup_.fetcher->fetch(
        setup_.feed.endpoints.front(), [](std::optional<std::uint64_t>) {},
        [&](std::span<const std::uint8_t> bytes) {
          body.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
          // Returning false stops the transfer, which bounds the memory an oversized feed can
          // take.
          return body.size() <= updates::kMaxFeedBytes;
        });
    if (!error.empty()) return done(Answer::reject(error));
    auto parsed = updates::parse_release(body);
    if (auto* problem = std::get_if<std::string>(&parsed)) return done(Answer::reject(*problem));
    auto& release = std::get<updates::Release>(parsed);
    // Only a newer version is offered: the feed can never move an installation back.
    if (updates::compare_versions(release.version, setup_.running_version) <= 0) return done(Answer::value(nullptr));
    // The order of keys is kept, so the 0 holds the first place for `rid` until the real id is
    // known.
    Json found{{"rid", 0}, {"currentVersion", setup_.running_version}, {"version", release.version}};
    if (release.pub_date) found["date"] = *release.pub_date;
    if (!release.notes.empty()) found["body"] = release.notes;
    // This moves the release away, so its version, date and notes must be read before this line.
    found["rid"] = setup_.resources->add(std::make_shared<PendingUpdate>(std::move(release)));
    done(Answer::value(std::move(found)));
  });
}

void UpdaterService::download_and_install(Invocation& call, Completion& done) {
  auto rid = u64_argument(call, "rid");
  if (!rid.ok()) return done(Answer::reject(rid.rejection()));
  auto events = channel_argument(call, "onEvent");
  if (!events.ok()) return done(Answer::reject(events.rejection()));
  // The cast gives null for an id that belongs to another kind of resource, which is then refused
  // like an unknown id. Ids above 32 bits are caught before they could be cut to a valid one.
  auto update = *rid > UINT32_MAX ? nullptr
                                  : std::dynamic_pointer_cast<PendingUpdate>(
                                        setup_.resources->get(static_cast<std::uint32_t>(*rid)));
  if (!update) return done(Answer::reject(std::string(texts::kUnknownResource)));
  // `exchange` sets the flag and returns its old value in one step, so of two calls at once just
  // one goes on. It comes after the other checks because their early returns would leave the flag
  // set.
  if (installing_.exchange(true)) return done(Answer::reject("an update is already being installed"));
  // The copied pointer keeps the release alive even if the page closes its id during the install.
  setup_.spawn_blocking([this, update, channel = *events, done = std::move(done)] {
    Answer answer = install(*update, *channel);
    // Cleared before the answer goes out, so a page that retries on a failure is not refused.
    installing_ = false;
    done(std::move(answer));
  });
}

// Refusals that need no network come first. The signature file is parsed before the download but
// can be verified only after it, against the hash of the whole package.
Answer UpdaterService::install(const PendingUpdate& update, PageChannel& events) {
  const auto& release = update.release;
  if (!setup_.install_folder)
    return Answer::reject(
        "cannot install the update: this copy of Quorl does not run from its install folder, so it may "
        "not replace itself (permission denied)");
  if (!public_key_) return Answer::reject("the build's update public key is not a valid minisign key");
  if (updates::compare_versions(release.version, setup_.running_version) <= 0)
    return Answer::reject("the update is not newer than the running version");
  auto signature = updates::parse_signature_file(release.signature_text);
  if (auto* problem = std::get_if<std::string>(&signature)) return Answer::reject(*problem);

  const auto& root = setup_.install_folder->root;
  // A local object, so each return below removes the file.
  DownloadFile download(root / temporary_name());
  if (!download.is_open())
    return Answer::reject("cannot store the update in " + root.string() + ": " + std::strerror(errno));
  updates::FileHasher hasher;
  std::size_t unreported = 0;
  // Tells a disk failure from a network one, and is tested first below because the fetch was
  // stopped on purpose.
  bool write_failed = false;
  const auto error = setup_.fetcher->fetch(
      release.package_url,
      [&](std::optional<std::uint64_t> length) {
        Json data = Json::object();
        if (length) data["contentLength"] = *length;
        send_event(events, Json{{"event", "Started"}, {"data", std::move(data)}});
      },
      [&](std::span<const std::uint8_t> bytes) {
        if (!download.write(bytes)) {
          write_failed = true;
          return false;
        }
        // Hashing the bytes as they arrive saves reading the package again for the signature.
        hasher.update(bytes);
        unreported += bytes.size();
        // `chunkLength` is the amount since the last event, not a total. With pieces of 100 KiB,
        // the third brings the count to 300 KiB, which is sent as one event, and counting restarts
        // at 0.
        if (unreported >= kProgressStep) {
          send_event(events, Json{{"event", "Progress"}, {"data", {{"chunkLength", unreported}}}});
          unreported = 0;
        }
        return true;
      });
  if (write_failed) return Answer::reject("cannot store the update: " + std::string(std::strerror(errno)));
  if (!error.empty()) return Answer::reject(error);
  // Reports the remainder, so that the lengths add up to the whole package.
  if (unreported > 0) send_event(events, Json{{"event", "Progress"}, {"data", {{"chunkLength", unreported}}}});
  send_event(events, Json{{"event", "Finished"}});
  // The file must be complete and closed before `install_package` opens it by its path.
  if (!download.finish()) return Answer::reject("cannot store the update: " + std::string(std::strerror(errno)));

  // A package whose signature fails is never unpacked.
  if (auto problem = updates::verify_signature(*public_key_, std::get<updates::SignatureFile>(signature), hasher.finish());
      !problem.empty())
    return Answer::reject(problem);
  if (auto problem = updates::install_package(root, download.path(), release.version, setup_.install_options);
      !problem.empty())
    return Answer::reject(problem);
  return Answer::value(nullptr);
}

}  // namespace quorl::shell
