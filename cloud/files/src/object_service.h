#pragma once

#include <optional>
#include <string>
#include <variant>

#include "http/cors.h"
#include "http/message.h"
#include "object_store.h"
#include "signed_url.h"

namespace quorl::cloud::files {

// The object storage step: uploads and downloads by signed, expiring addresses, with no sign-in
// of their own. The file service hands out the addresses after asking the database who may.
class ObjectService {
 public:
  ObjectService(ObjectStore& store, const http::CorsPolicy& cors, std::string signing_key)
      : store_(store), cors_(cors), signing_key_(std::move(signing_key)) {}

  http::Response handle(const http::Request& request);
  // An upload's signed address and announced size, checked from its head: an upload that would be
  // refused is refused before any of its bytes are read.
  std::optional<http::Response> answer_before_body(const http::Request& head) const;

 private:
  http::Response put(const http::Request& request);
  // The upload's grant, or why it is refused.
  std::variant<ObjectGrant, http::Response> check_upload(const http::Request& request) const;
  http::Response get(const http::Request& request);

  ObjectStore& store_;
  const http::CorsPolicy& cors_;
  std::string signing_key_;
};

}  // namespace quorl::cloud::files
