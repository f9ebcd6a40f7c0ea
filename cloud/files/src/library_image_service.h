#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "auth/caller.h"
#include "db/connection.h"
#include "db/pool.h"
#include "http/cors.h"
#include "http/message.h"
#include "http/reply.h"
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

  static bool serves(std::string_view target);
  // The largest body the server reads for an image upload: a little over the image cap, so that an
  // image just too large still gets this service's own refusal. Nothing for other targets.
  std::optional<std::uint64_t> body_limit(std::string_view target) const;
  http::Reply handle(const http::Request& request);
  // Gives the server's own refusals (a body far too large) this service's form.
  void finish_own_answer(const http::Request& request, http::Response& response) const;

 private:
  http::Reply route(const http::Request& request);
  // Runs `work` on a pooled connection without holding the I/O thread; 503 when none comes free.
  http::Reply with_connection(std::function<http::Response(db::Connection&)> work);
  http::Response upload(db::Connection& connection, const db::Caller& caller, const std::string& scope, std::string_view bytes);
  http::Response download(db::Connection& connection, const db::Caller& caller, const std::string& asset_id);
  http::Response copy(db::Connection& connection, const db::Caller& caller, const std::string& asset_id, const std::string& dest_scope);

  const FileSettings& settings_;
  Keys keys_;
  db::Pool& pool_;
  ObjectStore& store_;
  const http::CorsPolicy& cors_;
};

// `acct:` or `org:` followed by a lower-case UUID.
bool valid_library_scope(std::string_view scope);

}  // namespace quorl::cloud::files
