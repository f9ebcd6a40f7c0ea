#include "object_service.h"

#include <algorithm>

#include "answers.h"
#include "messages.h"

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

std::optional<http::Response> ObjectService::answer_before_body(const http::Request& head) const {
  if (head.method() != bh::verb::put) return std::nullopt;
  auto checked = check_upload(head);
  auto* refusal = std::get_if<http::Response>(&checked);
  if (!refusal) return std::nullopt;
  cors_.decorate(head, *refusal);
  return std::move(*refusal);
}

// What an upload may store, or why it is refused, from its address and its size (the body's, or
// the one its head announces while the body is still unread).
std::variant<ObjectGrant, http::Response> ObjectService::check_upload(const http::Request& request) const {
  const auto verified = verify_object_url("PUT", http::request_path(request), http::request_query(request), signing_key_, now_seconds());
  if (!verified.grant) return error_answer(403, messages::kBadAddress);
  std::uint64_t size = request.body().size();
  const auto announced = request.find(bh::field::content_length);
  if (announced != request.end()) {
    try {
      size = std::max<std::uint64_t>(size, std::stoull(std::string(announced->value())));
    } catch (const std::exception&) {
      return error_answer(400, messages::kBadRequest);
    }
  }
  // Nothing of a body over the limit is kept.
  if (size > static_cast<std::uint64_t>(verified.grant->max_bytes)) return error_answer(413, messages::kFileTooLarge);
  return *verified.grant;
}

http::Response ObjectService::put(const http::Request& request) {
  auto checked = check_upload(request);
  if (auto* refusal = std::get_if<http::Response>(&checked)) return std::move(*refusal);
  const auto& grant = std::get<ObjectGrant>(checked);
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
