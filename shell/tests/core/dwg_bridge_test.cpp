// The DWG bridge: the reply frame to the byte, job ids, the input limit, the job table and the
// converter's three states.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/dwg/converter_probe.h"
#include "core/dwg/dwg_bridge.h"
#include "core/dwg/reply_frame.h"
#include "support.h"

namespace quorl::shell::dwg {
namespace {

using testing::AnswerSlot;
using testing::raw_call;
using testing::rejection_of;

// Checks the DWG import path from the bytes of a reply up to the bridge. `frame_of` builds the
// expected frame by hand, a four-byte big-endian length and then the header text, so the frame
// code is never compared with itself. The bridge tests run conversions on the calling thread with
// a scripted converter and look at the answer, at what the converter saw and at the entries left
// in the job table. The job table and the converter probe are then tested directly, without a
// bridge.
Bytes frame_of(std::string_view header) {
  const auto n = static_cast<std::uint32_t>(header.size());
  Bytes out;
  // The highest byte goes first: a header of 36 bytes is preceded by 0, 0, 0, 36.
  for (int shift : {24, 16, 8, 0}) out.push_back(static_cast<std::uint8_t>(n >> shift));
  for (char c : header) out.push_back(static_cast<std::uint8_t>(c));
  return out;
}

TEST(ReplyFrame, IsTheBigEndianLengthTheCompactHeaderAndThePayload) {
  const std::string header =
      R"({"status":"error","code":"unavailable","message":"the local converter is not installed","report":null})";
  EXPECT_EQ(failure("unavailable", "the local converter is not installed"), frame_of(header));
  // Holds because this header is 102 bytes long. From 256 bytes on, the length would spread into
  // the byte before and this check would fail.
  EXPECT_EQ(frame_of(header)[3], header.size());

  Bytes payload = {'D', 'X', 'F'};
  // `ordered_json` keeps `b` before `a`, where plain `json` would sort the keys. The header's `é`
  // stays as two UTF-8 bytes, and the length counts bytes, not characters. The payload follows the
  // header and is not part of that length.
  auto with_report = frame(FrameHeader{"ok", "done", "é", nlohmann::ordered_json{{"b", 1}, {"a", 2}}}, payload);
  const std::string expected = R"({"status":"ok","code":"done","message":"é","report":{"b":1,"a":2}})";
  auto head = frame_of(expected);
  head.insert(head.end(), payload.begin(), payload.end());
  EXPECT_EQ(with_report, head);
}

// The byte 0xff cannot occur in UTF-8, so the message cannot be written as JSON. The fallback
// leaves out the message and the report, which gives 4 length bytes and a 36-byte header.
TEST(ReplyFrame, AHeaderThatCannotBeWrittenFallsBackToInternal) {
  auto bytes = failure("unavailable", std::string("bad \xff utf-8"));
  EXPECT_EQ(bytes, frame_of(R"({"status":"error","code":"internal"})"));
  EXPECT_EQ(bytes.size(), 4u + 36u);
}

TEST(JobId, AcceptsOneTo64LettersDigitsAndHyphens) {
  EXPECT_TRUE(is_valid_job_id("dwg-0f8fad5b-d9cb-469f-a165-70867728950e"));
  EXPECT_TRUE(is_valid_job_id(std::string(64, 'a')));
  // The empty id and the one of 65 characters lie just outside the accepted lengths. The accented
  // letter shows that only ASCII letters count.
  for (const std::string& id : {std::string(), std::string(65, 'a'), std::string("a_b"),
                               std::string("a b"), std::string("a\tb"), std::string("caf\xc3\xa9")})
    EXPECT_FALSE(is_valid_job_id(id)) << id;
}

class BridgeTest : public ::testing::Test {
 protected:
  // The blocking pool runs the task at once, on this thread.
  DwgBridge bridge{jobs, [this](const Bytes& drawing, const CancelFlag& flag) {
                     // Notes what the converter was given before it may throw, so a test can tell
                     // a conversion that failed from one that never ran.
                     seen_size = drawing.size();
                     seen_cancelled = flag->load();
                     if (throw_in_conversion) throw std::runtime_error("boom");
                     return failure("unavailable", "probe");
                   },
                   [](std::function<void()> task) { task(); }};

  // No value leaves the header out, while an empty string sends it empty. The two reach the bridge
  // differently, though it answers both with the same rejection.
  Answer import(Bytes body, std::optional<std::string> job) {
    std::map<std::string, std::string> headers;
    if (job) headers["x-quorl-job"] = *job;
    AnswerSlot slot;
    bridge.import_local(raw_call("dwg_import_local", std::move(body), headers), slot.completion());
    return slot.wait();
  }
  // A cancel is expected to answer null in every state of the table, so the check sits here and
  // covers each test that cancels.
  void cancel(const std::string& job) {
    AnswerSlot slot;
    bridge.cancel(testing::json_call("dwg_import_cancel", {{"job", job}}), slot.completion());
    EXPECT_TRUE(slot.wait().json.is_null());
  }

  JobTable jobs;
  std::size_t seen_size = 0;
  bool seen_cancelled = false;
  bool throw_in_conversion = false;
};

// The id is checked first. The last call has a good id and so gets as far as the body, which is
// then refused for being JSON.
TEST_F(BridgeTest, RefusesABadJobHeaderBeforeLookingAtTheBody) {
  EXPECT_EQ(rejection_of(import({}, std::nullopt)), "missing job id");
  for (const std::string& job : {std::string(), std::string(65, 'a'), std::string("a_b"), std::string("\xc3\xa9")})
    EXPECT_EQ(rejection_of(import({}, job)), "missing job id") << job;

  AnswerSlot slot;
  auto json_body = testing::json_call("dwg_import_local", {{"bytes", {1, 2}}});
  json_body.headers["x-quorl-job"] = "dwg-1";
  bridge.import_local(std::move(json_body), slot.completion());
  EXPECT_EQ(rejection_of(slot.wait()), "the drawing must be sent as raw bytes");
}

// The limit is inclusive: exactly `kInputLimitBytes` is converted, one byte more is not. An
// oversized drawing gets a normal reply frame with its own code, so the page can treat it like any
// other conversion result.
TEST_F(BridgeTest, EmptyAndLimitSizedBodiesConvertAndOneByteMoreIsALimitFrame) {
  auto empty = import({}, "dwg-1");
  ASSERT_EQ(empty.kind, Answer::Kind::bytes);
  EXPECT_EQ(seen_size, 0u);

  auto at_limit = import(Bytes(kInputLimitBytes), "dwg-2");
  ASSERT_EQ(at_limit.kind, Answer::Kind::bytes);
  EXPECT_EQ(at_limit.bytes, failure("unavailable", "probe"));
  EXPECT_EQ(seen_size, kInputLimitBytes);

  // Clears the size left by the conversion before, so that the zero below means the converter was
  // not called for the oversized body.
  seen_size = 0;
  auto over = import(Bytes(kInputLimitBytes + 1), "dwg-3");
  ASSERT_EQ(over.kind, Answer::Kind::bytes) << "too large is answered, not rejected";
  EXPECT_EQ(over.bytes, frame_of(R"({"status":"error","code":"limit_input","message":"the drawing is larger than the local import limit","report":null})"));
  EXPECT_EQ(seen_size, 0u);
  EXPECT_EQ(jobs.size(), 0u);
}

// A cancel may overtake its import. It then leaves a raised flag under the id, and the import that
// arrives later picks up that same flag. Finishing the job removes the entry, and the next job
// starts with a lowered flag.
TEST_F(BridgeTest, AnEarlyCancelIsSeenByItsJobWhichThenLeavesTheTable) {
  cancel("dwg-early");
  ASSERT_NE(jobs.flag_of("dwg-early"), nullptr);
  EXPECT_TRUE(jobs.flag_of("dwg-early")->load());
  import({1}, "dwg-early");
  EXPECT_TRUE(seen_cancelled);
  EXPECT_EQ(jobs.flag_of("dwg-early"), nullptr);
  import({1}, "dwg-later");
  EXPECT_FALSE(seen_cancelled);
}

// Once the table is broken an import is rejected before any conversion, since its job could not be
// registered. A cancel still answers null but stores nothing.
TEST_F(BridgeTest, ABrokenTableRefusesNewJobsWhileCancelsStillAnswer) {
  jobs.mark_broken();
  EXPECT_EQ(rejection_of(import({1}, "dwg-1")), "internal state error");
  EXPECT_EQ(seen_size, 0u) << "nothing was converted";
  cancel("dwg-1");
  EXPECT_EQ(jobs.size(), 0u);
}

TEST_F(BridgeTest, ABodyTooLargeToHoldIsALimitFrameToo) {
  auto call = raw_call("dwg_import_local", {}, {{"x-quorl-job", "dwg-huge"}});
  // The body is empty here, so its size alone would pass the limit. The bridge has to look at this
  // mark to give the same frame as for an oversized body.
  call.raw_body_too_large = true;
  AnswerSlot slot;
  bridge.import_local(std::move(call), slot.completion());
  auto answer = slot.wait();
  ASSERT_EQ(answer.kind, Answer::Kind::bytes);
  EXPECT_EQ(answer.bytes, frame_of(R"({"status":"error","code":"limit_input","message":"the drawing is larger than the local import limit","report":null})"));
}

// The exception's own text, `boom`, does not reach the page, which gets a fixed sentence. The
// entry is removed on this path too; otherwise failed jobs would fill up the table.
TEST_F(BridgeTest, AFailedConversionIsRejectedAndItsEntryRemoved) {
  throw_in_conversion = true;
  EXPECT_EQ(rejection_of(import({1}, "dwg-1")), "the conversion task failed");
  EXPECT_EQ(jobs.size(), 0u);
}

TEST(JobTable, RemembersEarlyCancelsOnlyBelow64Entries) {
  JobTable jobs;
  // 63 early cancels and the running job make exactly 64 entries, the size at which a cancel for
  // an unknown id is no longer remembered. Registering a job is not bound by that number, hence
  // the 65 at the end.
  for (int i = 0; i < 63; ++i) jobs.cancel("early-" + std::to_string(i));
  auto running = jobs.register_job("running");
  EXPECT_FALSE(running->load());
  EXPECT_EQ(jobs.size(), 64u);
  jobs.cancel("one-too-many");
  EXPECT_EQ(jobs.flag_of("one-too-many"), nullptr);
  jobs.cancel("running");
  EXPECT_TRUE(running->load()) << "a job in the table is still cancelled when it is full";
  EXPECT_NE(jobs.register_job("beyond-64"), nullptr) << "jobs are registered whatever the size";
  jobs.cancel("bad id");
  EXPECT_EQ(jobs.size(), 65u);
}

// A repeated id gets the flag that is already there, so one cancel reaches both requests. There is
// no count of users: a single `finish_job` removes the entry.
TEST(JobTable, TwoRequestsWithOneIdShareOneFlag) {
  JobTable jobs;
  auto first = jobs.register_job("dwg-1");
  auto second = jobs.register_job("dwg-1");
  EXPECT_EQ(first, second);
  jobs.finish_job("dwg-1");
  EXPECT_EQ(jobs.size(), 0u);
}

class ConverterProbe : public ::testing::Test {
 protected:
  // No file named `quorl` is created. The path only tells the probe in which folder to look for
  // the helper.
  std::string reason() { return converter_unavailable_reason(folder / "quorl"); }
  testing::TempFolder temp;
  // Refers into `temp`, which therefore has to be declared first.
  const std::filesystem::path& folder = temp.path();
};

// Each step puts something else under the helper's name, and the old entry is removed first
// because a folder or link cannot be created over it. The link points at a regular file and is
// still refused, so the probe judges the link itself.
TEST_F(ConverterProbe, SaysWhyTheConverterCannotBeUsed) {
  EXPECT_EQ(reason(), "the local converter is not installed");
  std::ofstream(folder / "quorl-dwg-helper") << "#!/bin/sh\n";
  EXPECT_EQ(reason(), "this build does not pin the local converter");
  std::filesystem::remove(folder / "quorl-dwg-helper");
  std::filesystem::create_directory(folder / "quorl-dwg-helper");
  EXPECT_EQ(reason(), "the local converter is not a regular file");
  std::filesystem::remove(folder / "quorl-dwg-helper");
  std::ofstream(folder / "real") << "x";
  std::filesystem::create_symlink(folder / "real", folder / "quorl-dwg-helper");
  EXPECT_EQ(reason(), "the local converter is not a regular file") << "a link is not followed";
}

// The bare name `quorl` has no parent folder, so there is nowhere to look for the helper.
// `run_conversion` wraps the same reason in an `unavailable` frame instead of throwing.
TEST_F(ConverterProbe, ReportsAnExecutableThatCannotBeLocated) {
  EXPECT_EQ(converter_unavailable_reason(std::make_error_code(std::errc::no_such_file_or_directory)),
            "cannot locate the app: No such file or directory");
  EXPECT_EQ(converter_unavailable_reason(std::filesystem::path("quorl")), "cannot locate the app folder");
  EXPECT_EQ(run_conversion(std::filesystem::path("quorl")),
            failure("unavailable", "cannot locate the app folder"));
}

}  // namespace
}  // namespace quorl::shell::dwg
