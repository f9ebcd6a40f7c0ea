// Signed updates: the signature checks, the atomic install into the install folder, and the
// updater service from a check to an installed version.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <fstream>

#include "core/services/updater_service.h"
#include "core/updates/install_folder.h"
#include "core/updates/minisign.h"
#include "core/updates/release_feed.h"
#include "minisign_signing.h"
#include "support.h"

namespace quorl::shell {
namespace {

namespace fs = std::filesystem;
using namespace updates;
using testing::TempFolder;

// Builds real install folders and packages in temporary folders, signs them with generated keys,
// and runs them through the signature checks, the installer and the updater service. The fake
// executables are shell scripts that print their version, so running the one under "current" shows
// which version is installed. The service tests replace the network with an in-memory feed and
// follow one path: publish a release, check for it, then download and install it by the id the
// check returned.
void write_file(const fs::path& path, const std::string& text, bool executable = false) {
  // An output stream does not create missing folders; it would only fail to open.
  fs::create_directories(path.parent_path());
  // The unnamed stream is closed at the end of this statement, so the file is complete before its
  // mode changes or anything runs it.
  std::ofstream(path, std::ios::binary) << text;
  if (executable) fs::permissions(path, fs::perms::owner_all);
}

// A program that prints nothing or cannot be started gives an empty string, which no test here
// expects.
std::string run_and_read(const fs::path& executable) {
  std::string out;
  if (FILE* pipe = ::popen(executable.c_str(), "r")) {
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
    ::pclose(pipe);
  }
  return out;
}

// A package as the build makes one: a gzip-compressed tar with the executable at its top.
fs::path make_package(const fs::path& folder, const std::string& version, bool with_executable = true) {
  // The version is part of the folder and package names, so packages of different versions can
  // share one folder.
  const auto stage = folder / ("stage-" + version);
  fs::create_directories(stage);
  if (with_executable) write_file(stage / "quorl", "#!/bin/sh\necho " + version + "\n", true);
  write_file(stage / "notes.txt", "release " + version);
  const auto package = folder / ("quorl-" + version + ".tar.gz");
  // With -C and "." the archive's paths are relative to the stage folder, which puts the
  // executable at the top rather than below "stage-1.2.4".
  const std::string command = "tar czf '" + package.string() + "' -C '" + stage.string() + "' .";
  EXPECT_EQ(std::system(command.c_str()), 0);
  return package;
}

// An install folder with version 1.2.3 current.
fs::path installed_root(const fs::path& folder) {
  const auto root = folder / "install";
  write_file(root / "versions/1.2.3/quorl", "#!/bin/sh\necho 1.2.3\n", true);
  // The target is relative, so it resolves from the folder holding the link. The tests compare
  // this exact text when they read the link back.
  fs::create_directory_symlink("versions/1.2.3", root / "current");
  return root;
}

TEST(UpdateSignatures, OnlyTheUntouchedPackageSignedWithTheBuildsKeyVerifies) {
  TempFolder folder;
  const auto key = update_feed::generate_key();
  const auto other = update_feed::generate_key();
  const auto package = folder.path() / "package.tar.gz";
  write_file(package, std::string(100000, 'q'));
  const auto signed_text = update_feed::sign_file(key, package, "timestamp:1\tfile:package.tar.gz\thashed");
  // std::get throws if the key did not parse, which ends the test here instead of letting it go on
  // without a key.
  const auto public_key = std::get<PublicKey>(parse_public_key(update_feed::public_key_setting(key)));

  // Parsing problems and failed checks both come back as text, so one expected string covers each
  // case; an empty string means the package verified.
  auto verify = [&](const std::string& signature_text) -> std::string {
    auto parsed = parse_signature_file(signature_text);
    if (auto* problem = std::get_if<std::string>(&parsed)) return *problem;
    return verify_file(public_key, std::get<SignatureFile>(parsed), package);
  };
  EXPECT_EQ(verify(signed_text), "");

  struct Case {
    const char* name;
    std::function<std::string()> signature;
    std::function<void()> tamper;
    const char* expected;
  };
  // The first column names the case, the next two make the signature and the damage, and the last
  // is the exact text expected.
  const std::vector<Case> cases = {
      {"a byte of the package changed", [&] { return signed_text; },
       [&] {
         // Opening for both reading and writing keeps the content, so one byte at offset 5000
         // changes from q to r and the size stays 100000.
         std::fstream file(package, std::ios::in | std::ios::out | std::ios::binary);
         file.seekp(5000);
         file.put('r');
       },
       "the update signature does not match the package"},
      {"signed with another key", [&] { return update_feed::sign_file(other, package, "x"); }, [] {},
       "the update signature was made with another key"},
      {"trusted comment changed", [&] {
         auto text = signed_text;
         // Only the comment changes, by one character of the eleven replaced. The package is
         // untouched, so it takes the signature over the comment to notice.
         text.replace(text.find("timestamp:1"), 11, "timestamp:2");
         return text;
       }, [] {}, "the signature of the update's trusted comment does not verify"},
      {"no signature", [] { return std::string(); }, [] {}, "the update signature is missing or malformed"},
  };
  for (const auto& c : cases) {
    // The first case leaves a changed byte in the package; without a fresh copy the later cases
    // could fail for that reason instead of their own.
    write_file(package, std::string(100000, 'q'));
    // Signing comes before the damage, so a case that signs the package itself signs the intact
    // one.
    const auto signature = c.signature();
    c.tamper();
    EXPECT_EQ(verify(signature), c.expected) << c.name;
  }
}

// The format is minisign's own: the minisign tool accepts our signatures and keys, and we accept
// its signatures.
TEST(UpdateSignatures, AgreeWithTheMinisignTool) {
  if (!fs::exists("/usr/bin/minisign")) GTEST_SKIP() << "minisign is not installed";
  TempFolder folder;
  const auto key = update_feed::generate_key();
  const auto package = folder.path() / "package.tar.gz";
  write_file(package, "the package");
  write_file(folder.path() / "key.pub", update_feed::public_key_file(key));
  write_file(folder.path() / "key.sec", update_feed::secret_key_file(key));
  write_file(folder.path() / "ours.minisig", update_feed::sign_file(key, package, "ours"));
  const auto dir = folder.path().string();
  // One direction: the tool gets our key file, package and signature, and exit status 0 means it
  // accepted them.
  EXPECT_EQ(std::system(("minisign -Vq -p " + dir + "/key.pub -m " + dir + "/package.tar.gz -x " + dir + "/ours.minisig").c_str()), 0);

  // The other direction: the tool signs with our secret key. The echo gives it an empty line on
  // standard input, so it does not wait for the keyboard. A failure ends the test, because the
  // file read next would be missing.
  ASSERT_EQ(std::system(("echo | minisign -S -s " + dir + "/key.sec -m " + dir + "/package.tar.gz -x " + dir +
                         "/theirs.minisig -t theirs >/dev/null 2>&1").c_str()),
            0);
  std::ifstream in(folder.path() / "theirs.minisig");
  // The extra parentheses around the first argument keep this from being read as a function
  // declaration.
  const std::string theirs((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto public_key = std::get<PublicKey>(parse_public_key(update_feed::public_key_setting(key)));
  EXPECT_EQ(verify_file(public_key, std::get<SignatureFile>(parse_signature_file(theirs)), package), "");
}

TEST(UpdateInstall, MakesTheNewVersionCurrentInOneStep) {
  TempFolder folder;
  const auto root = installed_root(folder.path());
  ASSERT_EQ(install_package(root, make_package(folder.path(), "1.2.4"), "1.2.4"), "");
  // The link keeps its relative form, so the install folder still works if it is moved as a whole.
  EXPECT_EQ(fs::read_symlink(root / "current"), fs::path("versions/1.2.4"));
  EXPECT_EQ(run_and_read(root / "current/quorl"), "1.2.4\n");
  EXPECT_TRUE(fs::exists(root / "versions/1.2.3/quorl")) << "the replaced version is kept";
  // The running version is read from the path: the executable lies in versions/1.2.4, so the
  // answer is "1.2.4".
  EXPECT_EQ(install_folder_of(root / "versions/1.2.4/quorl")->running_version, "1.2.4");
  // A process started from the 1.2.3 folder restarts through the "current" link and so comes back
  // as 1.2.4. An executable outside an install folder, as on the next line, restarts as itself.
  EXPECT_EQ(executable_to_restart(root / "versions/1.2.3/quorl"), root / "current/quorl");
  EXPECT_EQ(executable_to_restart(folder.path() / "build/quorl"), folder.path() / "build/quorl");
}

TEST(UpdateInstall, AFailureAtAnyStepLeavesTheOldVersionCurrentAndRunnable) {
  // Each pass stops the install just before one step, so together they cover a failure with
  // nothing done yet up to one with only the link left to change.
  for (auto failing : {InstallStep::unpack, InstallStep::check, InstallStep::place, InstallStep::link}) {
    TempFolder folder;
    const auto root = installed_root(folder.path());
    InstallOptions options;
    // The hook throws, but install_package must turn that into a returned text; an exception that
    // escaped would fail the test.
    options.before_step = [&](InstallStep step) {
      if (step == failing) throw std::runtime_error("disk trouble");
    };
    EXPECT_NE(install_package(root, make_package(folder.path(), "1.2.4"), "1.2.4", options), "");
    EXPECT_EQ(fs::read_symlink(root / "current"), fs::path("versions/1.2.3")) << static_cast<int>(failing);
    EXPECT_EQ(run_and_read(root / "current/quorl"), "1.2.3\n");
    // Names from the install folder and from its versions folder go into one list, sorted because
    // directory order is not specified. "1.2.3" comes from the second, the other two from the
    // first, so a leftover in either place shows up.
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(root)) left.push_back(entry.path().filename().string());
    for (const auto& entry : fs::directory_iterator(root / "versions")) left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"1.2.3", "current", "versions"})) << "nothing new is left behind";
  }
  // A package without the executable, or one that is no archive, is refused the same way.
  for (bool damaged : {false, true}) {
    TempFolder folder;
    const auto root = installed_root(folder.path());
    // This package holds only notes.txt. In the second pass its content is then replaced by plain
    // text, so unpacking has no archive to read.
    auto package = make_package(folder.path(), "1.2.4", /*with_executable=*/false);
    if (damaged) write_file(package, "not a tar");
    EXPECT_NE(install_package(root, package, "1.2.4"), "");
    EXPECT_EQ(run_and_read(root / "current/quorl"), "1.2.3\n");
  }
}

// Serves the feed's answer and the packages from memory.
class FakeFeed final : public HttpFetcher {
 public:
  // An empty result means success and any other text is the failure. The length is announced once
  // before the first piece, and a callback that returns false ends the transfer.
  std::string fetch(const std::string& url, const std::function<void(std::optional<std::uint64_t>)>& started,
                    const std::function<bool(std::span<const std::uint8_t>)>& chunk) override {
    auto it = files.find(url);
    // An address that is not in the map fails before anything is announced.
    if (it == files.end()) return "the update server answered 404 Not Found for " + url;
    started(announce_length ? std::optional<std::uint64_t>(it->second.size()) : std::nullopt);
    // Content goes out in pieces of at most 100000 bytes: 250000 bytes would arrive as 100000,
    // 100000 and 50000.
    for (std::size_t at = 0; at < it->second.size(); at += 100000) {
      // The piece is a copy that the span below points into, so the receiver may use the bytes
      // only during the call.
      const auto piece = it->second.substr(at, 100000);
      if (!chunk(std::span(reinterpret_cast<const std::uint8_t*>(piece.data()), piece.size()))) return "stopped";
    }
    return {};
  }
  std::map<std::string, std::string> files;
  bool announce_length = true;
};

class UpdaterFlow : public ::testing::Test {
 protected:
  UpdaterFlow() {
    root = installed_root(folder.path());
    package = make_package(folder.path(), "1.2.4");
    // The feed serves a copy of the package taken here, while publish() signs the file on disk.
    // The two must stay identical, or an honest signature would no longer match the download.
    std::ifstream in(package, std::ios::binary);
    feed.files["http://127.0.0.1:1/packages/quorl-1.2.4.tar.gz"].assign(std::istreambuf_iterator<char>(in), {});
  }
  // The signer is a parameter so that a test can publish with a key other than the one the service
  // is set up with.
  void publish(const update_feed::SigningKey& signer) {
    const auto signature = update_feed::sign_file(signer, package, "file:quorl-1.2.4.tar.gz");
    // The signature is a text of several lines, which the feed carries as one base64 string.
    std::string encoded(sodium_base64_ENCODED_LEN(signature.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(encoded.data(), encoded.size(), reinterpret_cast<const unsigned char*>(signature.data()),
                      signature.size(), sodium_base64_VARIANT_ORIGINAL);
    // The length above counts a terminating zero that must not reach the JSON: 3 bytes give a
    // length of 5, of which 4 are text.
    encoded.pop_back();
    feed.files["http://127.0.0.1:1/latest.json"] =
        nlohmann::json{{"version", "1.2.4"}, {"notes", "- Nuovo"}, {"pub_date", "2026-03-01T10:00:00Z"},
                       {"platforms", {{"linux-x86_64", {{"url", "http://127.0.0.1:1/packages/quorl-1.2.4.tar.gz"}, {"signature", encoded}}}}}}
            .dump();
  }
  // The given version is used both as the running one and in the install folder's record, while
  // the folder on disk has 1.2.3 as its current version whatever is passed.
  std::unique_ptr<UpdaterService> service(const std::string& running) {
    UpdaterSetup setup;
    setup.feed = {{"http://127.0.0.1:1/latest.json"}, update_feed::public_key_setting(key)};
    setup.running_version = running;
    setup.install_folder = InstallFolder{root, running};
    // The service gets plain pointers to the fixture's feed and resource table, so it must not
    // outlive the test.
    setup.fetcher = &feed;
    setup.resources = &resources;
    // Tasks run at once on the calling thread, so a call's work is done before its answer is
    // waited for.
    setup.spawn_blocking = [](std::function<void()> task) { task(); };
    return std::make_unique<UpdaterService>(std::move(setup));
  }
  Answer call(UpdaterService& updater, const std::string& command, nlohmann::json args = nlohmann::json::object()) {
    auto invocation = testing::json_call("plugin:updater|" + command, std::move(args));
    // Every channel a call opens is the same recorder, so the progress messages of a test collect
    // in one list.
    invocation.open_channel = [this](std::uint64_t) { return events; };
    testing::AnswerSlot slot;
    Completion done = slot.completion();
    updater.call(command, invocation, done);
    return slot.wait();
  }

  TempFolder folder;
  fs::path root, package;
  FakeFeed feed;
  ResourceTable resources;
  // Made anew for each test; service() hands its public half to the updater, and a release
  // verifies only if publish() was given this same key.
  update_feed::SigningKey key = update_feed::generate_key();
  std::shared_ptr<testing::RecordingChannel> events = std::make_shared<testing::RecordingChannel>();
};

TEST_F(UpdaterFlow, FindsTheNewerVersionThenDownloadsVerifiesAndInstallsIt) {
  publish(key);
  EXPECT_TRUE(call(*service("1.2.4"), "check").json.is_null()) << "the same version is no update";
  EXPECT_TRUE(call(*service("1.2.5"), "check").json.is_null()) << "an older one neither";
  auto updater = service("1.2.3");
  auto found = call(*updater, "check");
  // The checks below read fields of this answer, so a refusal has to end the test here.
  ASSERT_EQ(found.kind, Answer::Kind::json) << testing::rejection_of(found);
  EXPECT_EQ(found.json["currentVersion"], "1.2.3");
  EXPECT_EQ(found.json["version"], "1.2.4");
  EXPECT_EQ(found.json["date"], "2026-03-01T10:00:00Z");
  EXPECT_EQ(found.json["body"], "- Nuovo");

  // The id comes from the check just made and the same updater is used, which ties the install to
  // the release that was found.
  auto installed = call(*updater, "download_and_install", {{"rid", found.json["rid"]}, {"onEvent", {{"__quorlChannel", 1}}}});
  ASSERT_EQ(installed.kind, Answer::Kind::json) << testing::rejection_of(installed);
  EXPECT_EQ(run_and_read(root / "current/quorl"), "1.2.4\n");
  // At least a start, one piece of progress and an end.
  ASSERT_GE(events->messages.size(), 3u);
  const auto size = fs::file_size(package);
  EXPECT_EQ(events->messages.front(), R"({"event":"Started","data":{"contentLength":)" + std::to_string(size) + "}}");
  EXPECT_EQ(events->messages.back(), R"({"event":"Finished"})");
  // The first and last messages are not progress, so the sum skips them; the piece lengths in
  // between must add up to the package's size.
  std::uint64_t reported = 0;
  for (std::size_t i = 1; i + 1 < events->messages.size(); ++i)
    reported += nlohmann::json::parse(events->messages[i])["data"]["chunkLength"].get<std::uint64_t>();
  EXPECT_EQ(reported, size);
  // The download is kept in the install folder while it runs, so a leftover would be found among
  // these entries.
  for (const auto& entry : fs::directory_iterator(root))
    EXPECT_FALSE(entry.path().filename().string().starts_with(".download")) << "the download is removed";
}

TEST_F(UpdaterFlow, APackageSignedWithAnotherKeyIsRefusedAndTheOldVersionKeepsRunning) {
  // A newly generated key differs from the fixture's, so the release is well formed but signed by
  // the wrong one. The check still finds it, and the refusal comes only at the install.
  publish(update_feed::generate_key());
  auto updater = service("1.2.3");
  auto found = call(*updater, "check");
  auto refused = call(*updater, "download_and_install", {{"rid", found.json["rid"]}, {"onEvent", {{"__quorlChannel", 1}}}});
  EXPECT_EQ(testing::rejection_of(refused), "the update signature was made with another key");
  EXPECT_EQ(run_and_read(root / "current/quorl"), "1.2.3\n");
  EXPECT_EQ(fs::read_symlink(root / "current"), fs::path("versions/1.2.3"));
}

TEST_F(UpdaterFlow, AFeedWithoutAUsableReleaseIsAMetadataFailure) {
  auto updater = service("1.2.3");
  // Nothing has been published, so the feed holds the package but no latest.json, and the
  // fetcher's own text becomes the rejection.
  EXPECT_EQ(testing::rejection_of(call(*updater, "check")),
            "the update server answered 404 Not Found for http://127.0.0.1:1/latest.json");
  // The version is newer than the running 1.2.3, so the missing platforms are what makes this
  // release unusable.
  feed.files["http://127.0.0.1:1/latest.json"] = R"({"version":"1.2.4"})";
  EXPECT_EQ(testing::rejection_of(call(*updater, "check")),
            "could not fetch a valid release JSON from the update feed: no platforms");
}

}  // namespace
}  // namespace quorl::shell
