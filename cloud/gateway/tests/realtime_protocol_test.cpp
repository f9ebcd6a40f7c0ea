/*
 * Checks the translation between wire frames and messages in both directions. Incoming text is an
 * array in v2 and an object in v1, a binary push is built by client_push, and malformed input
 * gives an empty result. Outgoing broadcasts are binary for v2 and text for v1.
 */
#include <gtest/gtest.h>

#include "realtime/protocol.h"

namespace quorl::cloud::realtime {
namespace {

// A user-broadcast push as the client library encodes it (kind 3).
std::string client_push(const std::string& join_ref, const std::string& ref, const std::string& topic,
                        const std::string& event, const std::string& json_payload) {
  std::string frame;
  // Each length takes one byte, so the strings must stay below 256 bytes. For "1", "3",
  // "realtime:room" and "cursor" the header is 3, 1, 1, 13, 6, 0, 1. The payload has no length and
  // runs to the end of the frame.
  for (const auto byte : {3, static_cast<int>(join_ref.size()), static_cast<int>(ref.size()), static_cast<int>(topic.size()),
                          static_cast<int>(event.size()), 0, 1}) {
    frame += static_cast<char>(byte);
  }
  return frame + join_ref + ref + topic + event + json_payload;
}

TEST(RealtimeProtocol, ReadsBothFramingsAndTheBinaryPush) {
  const auto v2 = decode_text(R"(["1","2","realtime:room","phx_join",{"config":{}}])", Version::v2);
  ASSERT_TRUE(v2);
  EXPECT_EQ(v2->join_ref, "1");
  EXPECT_EQ(v2->topic, "realtime:room");
  EXPECT_EQ(v2->event, "phx_join");

  const auto v1 = decode_text(R"({"topic":"phoenix","event":"heartbeat","payload":{},"ref":7})", Version::v1);
  ASSERT_TRUE(v1);
  EXPECT_EQ(v1->ref, "7");
  EXPECT_FALSE(v1->join_ref);

  const auto push = decode_binary(client_push("1", "3", "realtime:room", "cursor", R"({"x":1})"));
  ASSERT_TRUE(push);
  // The sender's event name moves into the payload, beside the JSON it sent.
  EXPECT_EQ(push->event, "broadcast");
  EXPECT_EQ(push->payload["event"], "cursor");
  EXPECT_EQ(push->payload["payload"]["x"], 1);
}

TEST(RealtimeProtocol, RefusesMalformedFrames) {
  EXPECT_FALSE(decode_text("[1,2,3]", Version::v2));
  EXPECT_FALSE(decode_text("not json", Version::v2));
  EXPECT_FALSE(decode_text(R"({"event":"x"})", Version::v1));
  std::string truncated = client_push("1", "3", "realtime:room", "cursor", "{}");
  // Seven header bytes and two refs leave three bytes of a topic announced as 13.
  truncated.resize(12);
  EXPECT_FALSE(decode_binary(truncated));
  // The lengths are right here, so the refusal must come from the payload's JSON.
  EXPECT_FALSE(decode_binary(client_push("1", "3", "t", "e", "{not json")));
}

TEST(RealtimeProtocol, BroadcastsGoOutAsTheUserBroadcastFrame) {
  const auto frame = encode_broadcast("realtime:room", "cursor", {{"x", 1}}, Version::v2);
  ASSERT_TRUE(frame.binary);
  EXPECT_EQ(frame.data[0], 4);
  // The cast matters where char is signed: a length above 127 would read as negative.
  EXPECT_EQ(static_cast<unsigned char>(frame.data[1]), std::string("realtime:room").size());
  EXPECT_EQ(static_cast<unsigned char>(frame.data[2]), 6u);
  EXPECT_EQ(frame.data[4], 1) << "JSON payload";
  EXPECT_EQ(frame.data.substr(5), std::string("realtime:room") + "cursor" + R"({"x":1})");

  const auto text = encode_broadcast("realtime:room", "cursor", {{"x", 1}}, Version::v1);
  EXPECT_FALSE(text.binary);
  EXPECT_NE(text.data.find(R"("event":"broadcast")"), std::string::npos);
}

}  // namespace
}  // namespace quorl::cloud::realtime
