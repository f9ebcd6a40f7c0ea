#include "object_service.h"

#include "answers.h"
#include "messages.h"
#include "signed_url.h"

namespace quorl::cloud::files {
namespace bh = http::beast_http;

http::Response ObjectService::handle(const http::Request& request) {
  http::Response response = [&] {
    switch (request.method()) {
      case bh::verb::options: return cors_.preflight(request);
      case bh::verb::put: return put(request);
      case bh::verb::get:
      case bh::verb::head: return get(request);
      default: return error_answer(405, messages::kBadRequest);
    }
  }();
  cors_.decorate(request, response);
  return response;
}

http::Response ObjectService::put(const http::Request& request) {
  const auto verified = verify_object_url("PUT", http::request_path(request), http::request_query(request), signing_key_, now_seconds());
  if (!verified.grant) return error_answer(403, messages::kBadAddress);
  const auto& grant = *verified.grant;
  // Nothing of a body over the limit is kept.
  if (static_cast<std::int64_t>(request.body().size()) > grant.max_bytes) return error_answer(413, messages::kFileTooLarge);
  switch (store_.put_new(grant.key, request.body())) {
    case ObjectStore::Stored::stored: return http::make_response(200, "{}");
    case ObjectStore::Stored::exists: return error_answer(409, messages::kAlreadyStored);
    case ObjectStore::Stored::failed: break;
  }
  return error_answer(500, messages::kStorageFailed);
}

http::Response ObjectService::get(const http::Request& request) {
  const auto verified = verify_object_url("GET", http::request_path(request), http::request_query(request), signing_key_, now_seconds());
  if (!verified.grant) return error_answer(403, messages::kBadAddress);
  auto bytes = store_.read(verified.grant->key);
  if (!bytes) return error_answer(404, messages::kFileNotFound);
  http::Response response = http::make_response(200, std::move(*bytes), verified.grant->content_type);
  // Uploaded bytes are served as the type recorded for them, never as a page to run.
  response.set("X-Content-Type-Options", "nosniff");
  response.set(bh::field::content_disposition, "attachment");
  return response;
}

}  // namespace quorl::cloud::files
