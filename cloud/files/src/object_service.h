#pragma once

#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "http/body_sink.h"
#include "http/cors.h"
#include "http/message.h"
#include "http/reply.h"
#include "object_store.h"
#include "signed_url.h"

namespace quorl::cloud::files {

// The object storage step: uploads and downloads by signed, expiring addresses, with no sign-in
// of their own. The file service hands out the addresses after asking the database who may.
class ObjectService {
 public:
  ObjectService(ObjectStore& store, const http::CorsPolicy& cors, std::string signing_key)
      : store_(store), cors_(cors), signing_key_(std::move(signing_key)) {}

  http::Reply handle(const http::Request& request);
  // An upload's signed address and announced size, checked from its head: an upload that would be
  // refused is refused before any of its bytes are read.
  std::optional<http::Response> answer_before_body(const http::Request& head) const;
  // An accepted upload's body goes to its file as it arrives, never whole into memory.
  std::unique_ptr<http::BodySink> stream_upload(const http::Request& head);

 private:
  class UploadSink;
  http::Response put(const http::Request& request);
  // The upload's grant, or why it is refused.
  std::variant<ObjectGrant, http::Response> check_upload(const http::Request& request) const;
  http::Reply get(const http::Request& request);

  ObjectStore& store_;
  const http::CorsPolicy& cors_;
  std::string signing_key_;
};

}  // namespace quorl::cloud::files
