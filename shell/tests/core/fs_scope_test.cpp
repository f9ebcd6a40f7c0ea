// File access is limited to paths the user picked in a dialog during this run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/fs_scope.h"
#include "core/services/dialog_service.h"
#include "core/services/fs_service.h"
#include "core/services/image_service.h"
#include "core/services/resources_service.h"
#include "support.h"

namespace quorl::shell {
namespace {

using testing::AnswerSlot;
using testing::json_call;
using testing::raw_call;
using testing::rejection_of;

// Checks that a path becomes usable only once it is in the file scope, which the dialog service
// fills and the file and image services consult. Scripted dialogs stand in for the user: a test
// sets the next answer, calls the dialog service and then tries the path on another service. The
// fixture shares one scope and one resource table among the services, so a pick made through one
// takes effect in the others. Refusals are tested before the pick, on the same path, to show that
// the pick makes the difference.
class ScriptedDialogs final : public FileDialogs {
 public:
  void pick_files(const OpenDialogRequest& request,
                  std::function<void(std::vector<std::string>)> done) override {
    // The request is kept so that a test can check how the service turned the page's arguments
    // into dialog options.
    last_open = request;
    done(next_open);
  }
  void pick_save_path(const SaveDialogRequest& request,
                      std::function<void(std::optional<std::string>)> done) override {
    last_save = request;
    done(next_save);
  }
  // Left empty, this and `next_save` stand for a dialog that the user cancelled.
  std::vector<std::string> next_open;
  std::optional<std::string> next_save;
  OpenDialogRequest last_open;
  SaveDialogRequest last_save;
};

// Paths are compared after `.`, `..` and doubled slashes are resolved, so
// `/home/u/plans/../plans/floor.dwg` matches the picked file.
TEST(FsScope, PermitsOnlyPickedPathsInTheirNormalForm) {
  FsScope scope;
  scope.allow("/home/u/plans/floor.dwg");
  for (const char* path : {"/home/u/plans/floor.dwg", "/home/u/plans/../plans/floor.dwg",
                           "/home/u//plans/./floor.dwg"})
    EXPECT_TRUE(scope.permits(path)) << path;
  // The long path starts with the picked one but resolves to `/home/etc/passwd`, so comparing
  // prefixes would wrongly let it through. Picking a file does not open up its folder either.
  for (const char* path : {"/home/u/plans/other.dwg", "/home/u/plans", "plans/floor.dwg",
                           "/home/u/plans/floor.dwg/../../../etc/passwd", ""})
    EXPECT_FALSE(scope.permits(path)) << path;
  // A relative path is never permitted, not even after it was passed to `allow`, since what it
  // means depends on the working directory.
  scope.allow("relative/picked.txt");
  EXPECT_FALSE(scope.permits("relative/picked.txt"));
}

class FileServices : public ::testing::Test {
 protected:
  void SetUp() override { std::ofstream(folder / "plan.dwg") << "DWG bytes"; }

  // Calls the service without a dispatcher, so no allow-list is involved. The bare command selects
  // the action; the full name is in the invocation.
  Answer call(Service& service, std::string_view command, Invocation invocation) {
    AnswerSlot slot;
    Completion done = slot.completion();
    service.call(command, invocation, done);
    return slot.wait();
  }
  std::string text_of(const std::filesystem::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  testing::TempFolder temp;
  const std::filesystem::path& folder = temp.path();
  FsScope scope;
  ResourceTable resources;
  ScriptedDialogs dialogs;
  // File tasks run at once on the calling thread instead of on a pool.
  FsService fs{scope, resources, [](std::function<void()> task) { task(); }};
  // Works on the same `scope` as `fs`; that is the only way a pick gets from the dialog to file
  // access.
  DialogService dialog{dialogs, scope};
};

TEST_F(FileServices, AFileIsReadableOnlyAfterTheUserPickedIt) {
  const auto path = (folder / "plan.dwg").string();
  EXPECT_EQ(rejection_of(call(fs, "read_file", json_call("plugin:fs|read_file", {{"path", path}}))),
            "forbidden path: the file was not picked by the user");

  dialogs.next_open = {path};
  auto picked = call(dialog, "open",
                     json_call("plugin:dialog|open",
                               {{"multiple", false},
                                {"filters", {{{"name", "File"}, {"extensions", {"dwg", "DWG"}}}}}}));
  // Without `multiple` the answer is the path itself, not a list of one.
  EXPECT_EQ(picked.json, path);
  ASSERT_EQ(dialogs.last_open.filters.size(), 1u);
  EXPECT_EQ(dialogs.last_open.filters[0].extensions, (std::vector<std::string>{"dwg", "DWG"}));

  auto read = call(fs, "read_file", json_call("plugin:fs|read_file", {{"path", path}}));
  ASSERT_EQ(read.kind, Answer::Kind::bytes);
  EXPECT_EQ(std::string(read.bytes.begin(), read.bytes.end()), "DWG bytes");
}

TEST_F(FileServices, DialogAnswersNullOnCancelAndAListForMultiple) {
  EXPECT_TRUE(call(dialog, "open", json_call("plugin:dialog|open")).json.is_null());
  dialogs.next_open = {"/a/1.png", "/a/2.png"};
  auto many = call(dialog, "open", json_call("plugin:dialog|open", {{"multiple", true}}));
  EXPECT_EQ(many.json, (nlohmann::ordered_json{"/a/1.png", "/a/2.png"}));
  // Every path of a multiple pick is permitted, not just the first. These files do not exist, so
  // permission does not depend on the file being there.
  EXPECT_TRUE(scope.permits("/a/2.png"));
  EXPECT_EQ(rejection_of(call(dialog, "open", json_call("plugin:dialog|open", {{"filters", "dwg"}}))),
            "invalid args `filters` for command `plugin:dialog|open`: expected a list of {name, extensions}");
}

TEST_F(FileServices, ASavedPathIsWritableWholeAndThroughAnOpenFile) {
  const auto path = (folder / "export.csv").string();
  // Only the leading slash is escaped, which is enough to show that the service decodes the header
  // before it asks the scope.
  auto percent_encoded = "%2F" + path.substr(1);
  auto write = [&](Bytes body) {
    return call(fs, "write_file",
                raw_call("plugin:fs|write_file", std::move(body), {{"x-quorl-path", percent_encoded}}));
  };
  EXPECT_EQ(rejection_of(write({'x'})), "forbidden path: the file was not picked by the user");

  dialogs.next_save = path;
  EXPECT_EQ(call(dialog, "save", json_call("plugin:dialog|save", {{"defaultPath", "export.csv"}})).json, path);
  EXPECT_EQ(dialogs.last_save.default_path, "export.csv");
  EXPECT_TRUE(write({'a', ';', 'b'}).json.is_null());
  EXPECT_EQ(text_of(path), "a;b");

  // The file still holds `a;b` from the whole write. `truncate` discards that, and the chunks then
  // follow one another from the start.
  auto rid = call(fs, "open", json_call("plugin:fs|open", {{"path", path}, {"options", {{"write", true}, {"truncate", true}}}}));
  ASSERT_EQ(rid.kind, Answer::Kind::json);
  const auto id = std::to_string(rid.json.get<std::uint32_t>());
  for (std::string chunk : {"one,", "two"}) {
    // Answers the number of bytes written, here 4 and then 3.
    auto written = call(fs, "write", raw_call("plugin:fs|write", Bytes(chunk.begin(), chunk.end()), {{"x-quorl-rid", id}}));
    EXPECT_EQ(written.json, chunk.size());
  }
  // Uses the table in which `fs` put the open file. Closing comes before the file is read back, so
  // nothing written can still be waiting in a buffer, and it makes the id unknown to later writes.
  ResourcesService closer(resources);
  EXPECT_TRUE(call(closer, "close", json_call("plugin:resources|close", {{"rid", rid.json}})).json.is_null());
  EXPECT_EQ(text_of(path), "one,two");
  EXPECT_EQ(rejection_of(call(fs, "write", raw_call("plugin:fs|write", {'x'}, {{"x-quorl-rid", id}}))),
            "the resource id is unknown");
}

// Decodes "images" that are 2 x 1 pixels whatever their bytes.
class TinyDecoder final : public ImageDecoder {
 public:
  // Two pixels of four bytes make 8, all set to the first input byte, so the result shows which
  // data reached the decoder. Empty input counts as undecodable.
  std::optional<RgbaImage> decode_image(const std::vector<std::uint8_t>& encoded) override {
    if (encoded.empty()) return std::nullopt;
    return RgbaImage{Bytes(8, encoded.front()), 2, 1};
  }
};

TEST_F(FileServices, AnImageIsReadByPathOnlyAfterTheUserPickedIt) {
  TinyDecoder decoder;
  ImageService images(resources, scope, decoder);
  const auto path = (folder / "plan.dwg").string();
  EXPECT_EQ(rejection_of(call(images, "from_path", json_call("plugin:image|from_path", {{"path", path}}))),
            "forbidden path: the file was not picked by the user");
  // Adds the path directly, with the same effect on the scope as a pick in the dialog.
  scope.allow(path);
  auto rid = call(images, "from_path", json_call("plugin:image|from_path", {{"path", path}}));
  ASSERT_EQ(rid.kind, Answer::Kind::json) << rid.rejection;
  EXPECT_EQ(call(images, "size", json_call("plugin:image|size", {{"rid", rid.json}})).json,
            (nlohmann::ordered_json{{"width", 2}, {"height", 1}}));
  // The eight bytes are `D`, the first letter of `DWG bytes`, which proves that the file's content
  // was decoded.
  EXPECT_EQ(call(images, "rgba", json_call("plugin:image|rgba", {{"rid", rid.json}})).bytes, Bytes(8, 'D'));
  // One pixel needs four bytes and only three are given.
  EXPECT_EQ(rejection_of(call(images, "new", json_call("plugin:image|new", {{"rgba", {1, 2, 3}}, {"width", 1}, {"height", 1}}))),
            "the RGBA data does not match the image size");
}

// Unlike the dropped URI list, which refuses a bad escape, this decoder copies a percent sign
// through when two hex digits do not follow it: `%zz` and the cut `%4` stay as they are.
TEST(PercentDecode, DecodesEscapesAndKeepsStrayPercents) {
  EXPECT_EQ(percent_decode("%2Ftmp%2Fa%20b.csv"), "/tmp/a b.csv");
  EXPECT_EQ(percent_decode("100%"), "100%");
  EXPECT_EQ(percent_decode("%zz%4"), "%zz%4");
}

}  // namespace
}  // namespace quorl::shell
