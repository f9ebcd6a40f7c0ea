/*
 * Runs ObjectStore against a real directory, covering whole-object writes, uploads sent in pieces,
 * and keys that must not turn into paths. The fixture gives each test its own root under the
 * system temp directory and removes it afterwards. Two of the tests also look in the root's
 * incoming directory, where nothing may remain once an upload is stored, refused or dropped.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "object_store.h"

namespace quorl::cloud::files {
namespace {
namespace fs = std::filesystem;

class ObjectStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("quorl-objects-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that died before TearDown can leave this same path behind, so it is cleared first.
    fs::remove_all(root_);
  }
  void TearDown() override { fs::remove_all(root_); }
  fs::path root_;
};

constexpr const char* kKey = "0b0e6f0a-7c2d-4a5b-9e8f-1a2b3c4d5e6f";

TEST_F(ObjectStoreTest, AnObjectIsWrittenOnceAndReadBackWhole) {
  ObjectStore store(root_);
  EXPECT_EQ(store.put_new(kKey, "abc"), ObjectStore::Stored::stored);
  EXPECT_EQ(store.put_new(kKey, "replacement"), ObjectStore::Stored::exists);
  EXPECT_EQ(store.read(kKey), "abc");
  EXPECT_EQ(store.size(kKey), 3u);
  EXPECT_EQ(store.head(kKey, 2), "ab");
  // This is the published SHA-256 test value for "abc", so it also shows that the refused
  // "replacement" changed nothing.
  EXPECT_EQ(store.sha256_hex(kKey), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  // Nothing of the refused upload stays behind.
  EXPECT_TRUE(fs::is_empty(root_ / "incoming"));
  store.remove(kKey);
  EXPECT_FALSE(store.size(kKey));
  // Write-once lasts only as long as the object does: after remove the key is free again.
  EXPECT_EQ(store.put_new(kKey, "again"), ObjectStore::Stored::stored);
}

TEST_F(ObjectStoreTest, AnUploadBecomesTheObjectOnlyWhenFinished) {
  ObjectStore store(root_);
  {
    auto dropped = store.begin_put(kKey);
    ASSERT_TRUE(dropped);
    EXPECT_TRUE(dropped->write("half of it"));
    // Cut off before the end (the client went away): no object, and nothing left beside.
  }
  EXPECT_FALSE(store.size(kKey));
  EXPECT_TRUE(fs::is_empty(root_ / "incoming"));

  auto upload = store.begin_put(kKey);
  // begin_put does not reserve the key, so both uploads open; the winner is decided in finish.
  auto racing = store.begin_put(kKey);
  ASSERT_TRUE(upload && racing);
  for (const char* piece : {"first ", "second ", "third"}) EXPECT_TRUE(upload->write(piece));
  EXPECT_TRUE(racing->write("the other upload"));
  EXPECT_EQ(upload->finish(), ObjectStore::Stored::stored);
  // Of two uploads of one key, the first to finish is the object.
  EXPECT_EQ(racing->finish(), ObjectStore::Stored::exists);
  EXPECT_EQ(store.read(kKey), "first second third");
  EXPECT_TRUE(fs::is_empty(root_ / "incoming"));
  EXPECT_FALSE(store.begin_put("../escape"));
}

TEST_F(ObjectStoreTest, OnlyServiceKeysReachThePathsOfObjects) {
  ObjectStore store(root_);
  // In order: a climbing path, upper-case hex, a last group of 11 digits instead of 12, an empty
  // key, an absolute path, and a slash in place of the first hyphen.
  for (const char* key : {"../objects", "0B0E6F0A-7C2D-4A5B-9E8F-1A2B3C4D5E6F", "0b0e6f0a-7c2d-4a5b-9e8f-1a2b3c4d5e6", "", "/etc/passwd",
                          "0b0e6f0a/7c2d-4a5b-9e8f-1a2b3c4d5e6f"}) {
    EXPECT_FALSE(ObjectStore::valid_key(key)) << key;
    EXPECT_EQ(store.put_new(key, "x"), ObjectStore::Stored::failed) << key;
    EXPECT_FALSE(store.read(key)) << key;
  }
}

}  // namespace
}  // namespace quorl::cloud::files
