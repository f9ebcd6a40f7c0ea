#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

#include "auth/caller.h"
#include "db/connection.h"
#include "http/cors.h"
#include "http/message.h"
#include "object_store.h"
#include "settings.h"

namespace quorl::cloud::files {

// The product image endpoints of a device library (scope `acct:<user id>` or `org:<id>`):
// /library-image-upload?scope= takes the image bytes, cleans them and keeps them as a new image of
// that library; /library-image-download {assetId} answers the bytes; /library-image-copy
// {assetId, destScope} makes an image of another library on the same bytes. Rights are asked of
// the database as the caller; the image registry is written under the file service's own role.
// Refusals are {"error": text, "reason": code}.
class LibraryImageService {
 public:
  LibraryImageService(const FileSettings& settings, Keys keys, db::Pool& pool, ObjectStore& store, const http::CorsPolicy& cors);

  static bool serves(std::string_view path);
  http::Response handle(const http::Request& request);

 private:
  http::Response route(const http::Request& request);
  http::Response upload(const db::Caller& caller, const http::Request& request);
  http::Response download(const db::Caller& caller, const nlohmann::json& body);
  http::Response copy(const db::Caller& caller, const nlohmann::json& body);

  const FileSettings& settings_;
  Keys keys_;
  db::Pool& pool_;
  ObjectStore& store_;
  const http::CorsPolicy& cors_;
};

// `acct:` or `org:` followed by a lower-case UUID.
bool valid_library_scope(std::string_view scope);

}  // namespace quorl::cloud::files
