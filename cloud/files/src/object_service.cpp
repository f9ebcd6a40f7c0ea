#include "object_service.h"

#include <algorithm>

#include "answers.h"
#include "messages.h"

namespace quorl::cloud::files {
namespace bh = http::beast_http;

http::Reply ObjectService::handle(const http::Request& request) {
  http::Reply reply = [&]() -> http::Reply {
    switch (request.method()) {
      case bh::verb::options: return cors_.preflight(request);
      case bh::verb::put: return put(request);
      case bh::verb::get:
      case bh::verb::head: return get(request);
      default: return error_answer(405, messages::kBadRequest);
    }
  }();
  return std::move(reply).then([this, &request](http::Response& response) { cors_.decorate(request, response); });
}

// Writes an upload's bytes to its file as they arrive, counting them against what the signed
// address allows (a body sent without its length announced is only known as it comes).
class ObjectService::UploadSink : public http::BodySink {
 public:
  UploadSink(const ObjectService& service, http::Request head, ObjectGrant grant, std::unique_ptr<ObjectStore::Upload> upload)
      : service_(service), head_(std::move(head)), grant_(std::move(grant)), upload_(std::move(upload)) {}

  bool write(std::string_view piece) override {
    received_ += piece.size();
    if (received_ > static_cast<std::uint64_t>(grant_.max_bytes)) {
      too_large_ = true;
      return false;
    }
    return upload_ && upload_->write(piece);
  }

  http::Reply finish(bool complete) override {
    http::Response response = [&] {
      if (too_large_) return error_answer(413, messages::kFileTooLarge);
      if (!complete || !upload_) return error_answer(500, messages::kStorageFailed);
      switch (upload_->finish()) {
        case ObjectStore::Stored::stored: return http::make_response(200, "{}");
        case ObjectStore::Stored::exists: return error_answer(409, messages::kAlreadyStored);
        case ObjectStore::Stored::failed: break;
      }
      return error_answer(500, messages::kStorageFailed);
    }();
    service_.cors_.decorate(head_, response);
    return response;
  }

 private:
  const ObjectService& service_;
  http::Request head_;
  ObjectGrant grant_;
  std::unique_ptr<ObjectStore::Upload> upload_;
  std::uint64_t received_ = 0;
  bool too_large_ = false;
};

std::unique_ptr<http::BodySink> ObjectService::stream_upload(const http::Request& head) {
  if (head.method() != bh::verb::put) return nullptr;
  auto checked = check_upload(head);
  auto* grant = std::get_if<ObjectGrant>(&checked);
  // A refused upload was already answered from its head.
  if (!grant) return nullptr;
  // Without a file to write to, the sink refuses the first bytes and the upload fails at once.
  auto upload = store_.begin_put(grant->key);
  return std::make_unique<UploadSink>(*this, head, std::move(*grant), std::move(upload));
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

http::Reply ObjectService::get(const http::Request& request) {
  const auto verified = verify_object_url("GET", http::request_path(request), http::request_query(request), signing_key_, now_seconds());
  if (!verified.grant) return error_answer(403, messages::kBadAddress);
  const auto path = store_.path(verified.grant->key);
  auto file = path ? http::SentFile::open(*path) : nullptr;
  if (!file) return error_answer(404, messages::kFileNotFound);
  http::Response head = http::make_response(200, "", verified.grant->content_type);
  // Uploaded bytes are served as the type recorded for them, never as a page to run.
  head.set("X-Content-Type-Options", "nosniff");
  head.set(bh::field::content_disposition, "attachment");
  return http::Reply::with_file(std::move(head), std::move(file));
}

}  // namespace quorl::cloud::files
