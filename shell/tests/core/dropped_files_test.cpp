// Files dropped on the window: which entries of a drop's URI list become readable by the page.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/dropped_files.h"
#include "core/dwg/reply_frame.h"
#include "core/host.h"
#include "fake_platform.h"
#include "support.h"

namespace quorl::shell {
namespace {

namespace fs = std::filesystem;

// Builds a small folder tree and checks which entries of a dropped URI list survive, first on the
// filter function alone and then through a running host. The first test feeds `dropped_file_paths`
// a table of lists and compares the kept paths. The second starts a `Host` on the fake platform,
// listens for the drop event, drops a mixed list and compares what the page can read before and
// after. Both use the fixture's temporary folder, so the refused entries mostly point at things
// that do exist.
void write_file(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

class DroppedFiles : public ::testing::Test {
 protected:
  // `secret.txt` lies beside `plans`, not in it, so `/plans/../secret.txt` leads to a real file. A
  // refusal is then due to the form of the URI and not to a missing file.
  DroppedFiles() {
    fs::create_directories(root() / "plans");
    write_file(root() / "plans" / "floor plan.dxf", "0\nEOF\n");
    write_file(root() / "plans" / "piano terra è.pdf", "%PDF");
    write_file(root() / "secret.txt", "not dropped");
    fs::create_symlink(root() / "plans", root() / "link-to-folder");
  }
  fs::path root() const { return folder.path(); }
  std::string uri(const std::string& tail) const { return "file://" + root().string() + tail; }

  testing::TempFolder folder;
};

// Kept paths come back decoded, in list order and without repeats: the CR LF case names the floor
// plan twice and expects it once. An entry that is refused is left out without an error.
TEST_F(DroppedFiles, OnlyLocalRegularFilesNamedPlainlyAreKept) {
  const std::string floor = (root() / "plans" / "floor plan.dxf").string();
  const std::string accented = (root() / "plans" / "piano terra è.pdf").string();
  struct Case {
    const char* name;
    std::string list;
    std::vector<std::string> kept;
  };
  // `%C3%A8` is the two UTF-8 bytes of `è`. `%2E%2E` decodes to `..` and `%2F` to a slash, so
  // parent segments must be caught in their escaped form too. `floor%2plan.dxf` fails because `2p`
  // is not a pair of hex digits, and `%2` because the text ends after one digit.
  const std::vector<Case> cases = {
      {"escaped space", uri("/plans/floor%20plan.dxf"), {floor}},
      {"UTF-8 escapes", uri("/plans/piano%20terra%20%C3%A8.pdf"), {accented}},
      {"localhost host, upper-case scheme",
       "FILE://localhost" + root().string() + "/plans/floor%20plan.dxf", {floor}},
      {"CR LF lines, comments, blank lines and a repeat",
       "# dropped\r\n" + uri("/plans/floor%20plan.dxf") + "\r\n\r\n" +
           uri("/plans/piano%20terra%20%C3%A8.pdf") + "\r\n" + uri("/plans/floor%20plan.dxf") + "\r\n",
       {floor, accented}},
      {"another host", "file://fileserver" + root().string() + "/secret.txt", {}},
      {"other schemes", "https://example.org/secret.txt\nsmb://host/share/secret.txt", {}},
      {"a folder", uri("/plans"), {}},
      {"a link to a folder", uri("/link-to-folder"), {}},
      {"a missing file", uri("/plans/none.dxf"), {}},
      {"parent segment", uri("/plans/../secret.txt"), {}},
      {"escaped parent segment", uri("/plans/%2E%2E/secret.txt"), {}},
      {"escaped slash and dots", uri("/plans%2F..%2Fsecret.txt"), {}},
      {"dot segment", uri("/./secret.txt"), {}},
      {"escaped NUL", uri("/secret.txt%00.dxf"), {}},
      {"bad escape", uri("/plans/floor%2plan.dxf"), {}},
      {"cut escape", uri("/secret.txt%2"), {}},
      {"query", uri("/secret.txt?x=1"), {}},
      {"relative", "file:secret.txt", {}},
      {"empty", "", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(dropped_file_paths(c.list), c.kept) << c.name;
}

TEST_F(DroppedFiles, TheDroppedFilesBecomeReadableAndThePageIsToldNothingElse) {
  testing::FakePlatform platform;
  std::ostringstream errors;
  HostParts parts;
  parts.build_context = [] { return testing::test_context(); };
  parts.conversion = [](const Bytes&, const dwg::CancelFlag&) { return dwg::failure("unavailable", "x"); };
  auto channel = std::make_shared<testing::RecordingChannel>();
  // Usable only while the loop runs, since `platform.dispatcher` is null until the host has
  // created a window. Whatever id is asked for, the same recording channel is opened, so all
  // messages to the page end up in one list.
  auto call = [&](std::string command, nlohmann::json args) {
    testing::AnswerSlot slot;
    auto invocation = testing::json_call(std::move(command), std::move(args));
    invocation.open_channel = [&](std::uint64_t) -> std::shared_ptr<PageChannel> { return channel; };
    platform.dispatcher->invoke(std::move(invocation), slot.completion());
    return slot.wait();
  };
  const std::string floor = (root() / "plans" / "floor plan.dxf").string();
  std::vector<Answer> reads;
  // The fake platform runs this after the host's ready callback, inside `run_event_loop`.
  // Listening comes first so that the drop has a listener to report to.
  platform.during_loop = [&] {
    call("plugin:event|listen", {{"event", "file-drop"}, {"handler", {{"__quorlChannel", 7}}}});
    // A failed ASSERT leaves only this lambda, not the test. The check on `reads.size()` further
    // down catches that case.
    ASSERT_TRUE(platform.drop_files);
    // Before the drop nothing is readable.
    reads.push_back(call("plugin:fs|read_file", {{"path", floor}}));
    // One good file, one entry with a parent segment and one folder. Only the first may become
    // readable or be named to the page.
    platform.drop_files(uri("/plans/floor%20plan.dxf") + "\r\n" + uri("/plans/../secret.txt") +
                        "\r\n" + uri("/plans") + "\r\n");
    for (const auto& path : {floor, (root() / "secret.txt").string(), (root() / "plans").string()})
      reads.push_back(call("plugin:fs|read_file", {{"path", path}}));
  };
  Host host(platform, std::move(parts), errors);
  ASSERT_EQ(host.run(), 0) << errors.str();
  // Exactly one message for the three dropped entries: the refused ones are neither listed in the
  // payload nor reported on their own.
  ASSERT_EQ(channel->messages.size(), 1u);
  const auto message = nlohmann::json::parse(channel->messages.front());
  EXPECT_EQ(message["event"], "file-drop");
  EXPECT_EQ(message["payload"], (nlohmann::json{{"paths", {floor}}}));
  // ASSERT because the lines below index into the list: entry 0 is the read before the drop, 1 to
  // 3 are the floor plan, the secret and the folder after it.
  ASSERT_EQ(reads.size(), 4u);
  EXPECT_EQ(reads[0].kind, Answer::Kind::rejection);
  ASSERT_EQ(reads[1].kind, Answer::Kind::bytes) << testing::rejection_of(reads[1]);
  EXPECT_EQ(std::string(reads[1].bytes.begin(), reads[1].bytes.end()), "0\nEOF\n");
  EXPECT_EQ(reads[2].kind, Answer::Kind::rejection) << "a sibling the list reached by '..'";
  EXPECT_EQ(reads[3].kind, Answer::Kind::rejection) << "a dropped folder";
}

}  // namespace
}  // namespace quorl::shell
