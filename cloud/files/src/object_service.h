#pragma once

#include <string>

#include "http/cors.h"
#include "http/message.h"
#include "object_store.h"

namespace quorl::cloud::files {

// The object storage step: uploads and downloads by signed, expiring addresses, with no sign-in
// of their own. The file service hands out the addresses after asking the database who may.
class ObjectService {
 public:
  ObjectService(ObjectStore& store, const http::CorsPolicy& cors, std::string signing_key)
      : store_(store), cors_(cors), signing_key_(std::move(signing_key)) {}

  http::Response handle(const http::Request& request);

 private:
  http::Response put(const http::Request& request);
  http::Response get(const http::Request& request);

  ObjectStore& store_;
  const http::CorsPolicy& cors_;
  std::string signing_key_;
};

}  // namespace quorl::cloud::files
