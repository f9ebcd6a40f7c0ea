/*
 * Answers the POST endpoints for library images: keep a new image, send one back, or copy one into
 * another library. A request goes from handle() to route(), which checks path, caller and
 * arguments before a pooled connection is asked for, then to upload(), download() or copy() on
 * that connection. These reach the database through CallerWork, whose run() gives either rows or a
 * finished refusal to pass on. On the way back handle() puts a reason code into error bodies that
 * lack one and lets the CORS policy decorate the response.
 */
#include "library_image_service.h"

#include <algorithm>
#include <map>
#include <variant>

#include "answers.h"
#include "caller_work.h"
#include "core/bounded_json.h"
#include "http/database_reply.h"
#include "messages.h"
#include "product_image.h"
#include "rest/query_parser.h"

namespace quorl::cloud::files {
namespace bh = http::beast_http;
using json = nlohmann::json;

namespace {

constexpr std::string_view kPathPrefix = "/library-image-";
constexpr std::string_view kUploadPath = "/library-image-upload";
constexpr std::uint64_t kOversizeReadMargin = 1024 * 1024;

// The reason sent with a refusal that does not name its own: the kind of failure, by status.
std::string_view reason_for_status(unsigned status) {
  static const std::map<unsigned, std::string_view> kReasons = {
      {400, "bad_request"}, {401, "sign_in_required"}, {403, "forbidden"},         {404, "not_found"},
      {409, "conflict"},    {413, "too_large"},        {415, "unsupported_image"}, {429, "hourly_limit"},
      {503, "busy"},
  };
  const auto found = kReasons.find(status);
  return found == kReasons.end() ? "server_error" : found->second;
}

http::Response refusal(unsigned status, std::string_view message, std::string_view reason) {
  return http::make_response(status, json{{"error", message}, {"reason", reason}}.dump());
}

// Every refusal carries a reason; those made elsewhere (sign-in, the database) get their status's.
void add_reason(http::Response& response) {
  if (response.result_int() < 400) return;
  // With exceptions turned off, a body that is not JSON parses to a discarded value; that is no
  // object, so the response goes out as it was.
  json body = json::parse(response.body(), nullptr, false);
  if (!body.is_object() || body.contains("reason")) return;
  body["reason"] = reason_for_status(response.result_int());
  response.body() = body.dump();
}

// Gives nothing when the query does not parse, the name is absent or it appears twice, so callers
// have one case to refuse.
std::optional<std::string> query_parameter(const http::Request& request, std::string_view name) {
  const auto pairs = rest::split_query_string(http::request_query(request));
  if (!std::holds_alternative<std::vector<std::pair<std::string, std::string>>>(pairs)) return std::nullopt;
  std::optional<std::string> found;
  for (const auto& [key, value] : std::get<0>(pairs)) {
    if (key != name) continue;
    if (found) return std::nullopt;  // given twice: neither is taken
    found = value;
  }
  return found;
}

// Runs the registry's writers under the file service's role; rights are still decided from the
// caller's claims, which stay in force.
constexpr const char* kAsFileService = "select set_config('role', 'quorl_file_service', true)";

}  // namespace

// The prefix is cut off and the rest must pass the object store's own key rule, so a bare "acct:"
// depends on that rule too.
bool valid_library_scope(std::string_view scope) {
  for (const std::string_view prefix : {"acct:", "org:"}) {
    if (scope.substr(0, prefix.size()) == prefix) return ObjectStore::valid_key(scope.substr(prefix.size()));
  }
  return false;
}

LibraryImageService::LibraryImageService(const FileSettings& settings, Keys keys, db::Pool& pool, ObjectStore& store,
                                         const http::CorsPolicy& cors)
    : settings_(settings), keys_(std::move(keys)), pool_(pool), store_(store), cors_(cors) {}

// A prefix test: an unknown path such as /library-image-x is claimed here as well, and gets its
// 404 from route().
bool LibraryImageService::serves(std::string_view target) { return target.substr(0, kPathPrefix.size()) == kPathPrefix; }

std::optional<std::uint64_t> LibraryImageService::body_limit(std::string_view target) const {
  // Only the start is compared, because the target can carry ?scope= after the path.
  if (target.substr(0, kUploadPath.size()) != kUploadPath) return std::nullopt;
  // With a cap of 5,000,000 bytes the server reads up to 6,048,576. A body between the two reaches
  // route() and gets its 413 there; a larger one is refused by the server and reshaped in
  // finish_own_answer().
  return static_cast<std::uint64_t>(settings_.max_image_bytes) + kOversizeReadMargin;
}

void LibraryImageService::finish_own_answer(const http::Request& request, http::Response& response) const {
  const unsigned status = response.result_int();
  // The whole response is replaced, keeping only its status; anything but 413 gets the general
  // text and "server_error".
  response = status == 413 ? refusal(413, messages::kImageTooLarge, "too_large") : refusal(status, messages::kUnexpected, "server_error");
  cors_.decorate(request, response);
}

http::Reply LibraryImageService::handle(const http::Request& request) {
  if (request.method() == bh::verb::options) {
    http::Response preflight = cors_.preflight(request);
    cors_.decorate(request, preflight);
    return preflight;
  }
  // The server keeps the request until the answer is written.
  const http::Request* answered = &request;
  // The continuation may run after handle() has returned, so it holds a pointer to the request
  // rather than a reference to this call's parameter. The reason is added before the CORS step, on
  // the final body.
  return route(request).then([this, answered](http::Response& response) {
    add_reason(response);
    cors_.decorate(*answered, response);
  });
}

http::Reply LibraryImageService::with_connection(std::function<http::Response(db::Connection&)> work) {
  // The 503 is built up front and handed over, for use if no connection comes free within
  // pool_wait_ms.
  return http::database_reply(pool_, std::chrono::milliseconds(settings_.pool_wait_ms), db::Share::signed_in, std::move(work),
                              refusal(503, messages::kBusy, "busy"));
}

http::Reply LibraryImageService::route(const http::Request& request) {
  const auto path = http::request_path(request);
  const bool known = path == kUploadPath || path == "/library-image-download" || path == "/library-image-copy";
  // A known path with another method gets the same 404 as an unknown path; OPTIONS was already
  // answered in handle().
  if (!known || request.method() != bh::verb::post) return refusal(404, messages::kUnknownPath, "unknown_path");
  const auto caller = signed_in_caller(request, keys_);
  if (!caller) return error_answer(401, messages::kSignInAgain);

  if (path == kUploadPath) {
    const auto scope = query_parameter(request, "scope");
    if (!scope || !valid_library_scope(*scope)) return refusal(400, messages::kBadLibrary, "invalid_scope");
    // This is the exact cap; body_limit() lets slightly larger bodies through to here.
    if (static_cast<std::int64_t>(request.body().size()) > settings_.max_image_bytes) {
      return refusal(413, messages::kImageTooLarge, "too_large");
    }
    const std::string_view bytes = request.body();
    // The caller and scope are copied because route() has returned by the time the work runs. The
    // image bytes are only a view into the request, which must therefore stay alive until the
    // answer is made.
    return with_connection([this, caller = *caller, scope = *scope, bytes](db::Connection& connection) {
      return upload(connection, caller, scope, bytes);
    });
  }

  const json body = parse_bounded_json_or_discarded(request.body());
  if (!body.is_object()) return error_answer(400, messages::kBadRequest);
  const auto asset_id = text_member(body, "assetId");
  if (!asset_id) return error_answer(400, messages::kBadRequest);
  if (path == "/library-image-download") {
    // An id that cannot name an image answers like one the caller may not read.
    if (!ObjectStore::valid_key(*asset_id)) return refusal(404, messages::kImageNotFound, "not_found");
    return with_connection([this, caller = *caller, asset_id = *asset_id](db::Connection& connection) {
      return download(connection, caller, asset_id);
    });
  }
  // From here on the path can only be the copy endpoint. The destination is checked before the
  // asset id, so a request wrong in both gets "invalid_scope".
  const auto dest_scope = text_member(body, "destScope");
  if (!dest_scope) return error_answer(400, messages::kBadRequest);
  if (!valid_library_scope(*dest_scope)) return refusal(400, messages::kBadLibrary, "invalid_scope");
  if (!ObjectStore::valid_key(*asset_id)) return refusal(404, messages::kImageNotFound, "not_found");
  return with_connection([this, caller = *caller, asset_id = *asset_id, dest_scope = *dest_scope](db::Connection& connection) {
    return copy(connection, caller, asset_id, dest_scope);
  });
}

http::Response LibraryImageService::upload(db::Connection& connection, const db::Caller& caller, const std::string& scope,
                                           std::string_view bytes) {
  // The scope has passed valid_library_scope(), so whatever does not start with "org:" is an
  // account library.
  const int hourly_limit = scope.rfind("org:", 0) == 0 ? settings_.image_uploads_per_hour_organization
                                                        : settings_.image_uploads_per_hour_account;

  // Rights and the hourly count first, so that a refused upload costs no work on its bytes. The
  // count is taken again, one upload at a time, when the image is registered.
  std::string asset_id;
  {
    // The inner block ends this unit of work before the image is cleaned and written; only the new
    // id is carried out of it.
    CallerWork work(connection, caller, settings_.statement_timeout_ms);
    auto checked = work.run(
        "select public.assert_terms_accepted(), private.can_write_library_scope($1), "
        "private.library_image_uploads_last_hour($1), gen_random_uuid()",
        {scope});
    if (auto* refused = std::get_if<http::Response>(&checked)) return std::move(*refused);
    const auto& row = std::get<db::Rows>(checked).rows.at(0);
    // Columns follow the select: 0 is the terms check, 1 the right to write as PostgreSQL's "t" or
    // "f", 2 the count and 3 the new id.
    if (*row[1] != "t") return refusal(403, messages::kNoPermission, "forbidden");
    // The count excludes this upload, so with a limit of 20 the twentieth passes at 19 and the
    // next is refused at 20.
    if (std::stoll(*row[2]) >= hourly_limit) return refusal(429, messages::kImageHourlyLimit, "hourly_limit");
    asset_id = *row[3];
  }

  const auto cleaned = clean_product_image(bytes);
  // Damaged and absurdly sized images get the same 415 as other formats; cleaned.problem is not
  // passed on.
  if (!cleaned.image) return refusal(415, messages::kImageType, "unsupported_image");
  const CleanImage& image = *cleaned.image;

  // The bytes are whole on disk before the registry names them; an image that is not registered
  // after all is removed again.
  if (store_.put_new(asset_id, image.bytes) != ObjectStore::Stored::stored) {
    return refusal(500, messages::kStorageFailed, "storage_failed");
  }
  // The hash is taken from the store under the new id, so it describes the cleaned image, not the
  // bytes the caller sent.
  const auto hash = store_.sha256_hex(asset_id);
  // From here until the commit succeeds, a refusal must be returned through this, or the file
  // would stay on disk with no registry entry.
  const auto forget = [&](http::Response answer) {
    store_.remove(asset_id);
    return answer;
  };
  if (!hash) return forget(refusal(500, messages::kStorageFailed, "storage_failed"));

  CallerWork work(connection, caller, settings_.statement_timeout_ms);
  // The last argument of set_config makes the role last for the current transaction only, so the
  // switch and the registration must share one CallerWork.
  auto as_service = work.run(kAsFileService, {});
  if (auto* refused = std::get_if<http::Response>(&as_service)) return forget(std::move(*refused));
  auto registered = work.run(
      "select private.register_library_image($1::uuid, $2, $3, $4::integer, $5::integer, $6::bigint, $7, $8::integer)",
      {asset_id, scope, image.mime_type, std::to_string(image.width_px), std::to_string(image.height_px),
       std::to_string(image.bytes.size()), *hash, std::to_string(hourly_limit)});
  if (auto* refused = std::get_if<http::Response>(&registered)) return forget(std::move(*refused));
  // A null result means the recount found the hour's limit reached, which can happen when other
  // uploads registered after the first check.
  if (!std::get<db::Rows>(registered).rows.at(0)[0]) return forget(refusal(429, messages::kImageHourlyLimit, "hourly_limit"));
  if (auto refused = work.commit()) return forget(std::move(*refused));
  return json_answer({{"assetId", asset_id}, {"widthPx", image.width_px}, {"heightPx", image.height_px}});
}

http::Response LibraryImageService::download(db::Connection& connection, const db::Caller& caller, const std::string& asset_id) {
  CallerWork work(connection, caller, settings_.statement_timeout_ms);
  // Runs without the role switch that upload() and copy() make. The object key is read from the
  // row, not assumed to equal the asset id, because copies share the bytes of another image.
  auto found = work.run("select object_key, mime_type from private.library_image_to_download($1::uuid)", {asset_id});
  if (auto* refused = std::get_if<http::Response>(&found)) return std::move(*refused);
  const auto& rows = std::get<db::Rows>(found).rows;
  // No row and no readable file both leave this empty and end in the same 404.
  auto bytes = rows.empty() ? std::nullopt : store_.read(*rows[0][0]);
  if (!bytes) return refusal(404, messages::kImageNotFound, "not_found");
  http::Response response = http::make_response(200, std::move(*bytes), *rows[0][1]);
  // Tells browsers to keep to the registered type instead of guessing one from the bytes.
  response.set("X-Content-Type-Options", "nosniff");
  return response;
}

http::Response LibraryImageService::copy(db::Connection& connection, const db::Caller& caller, const std::string& asset_id,
                                         const std::string& dest_scope) {
  CallerWork work(connection, caller, settings_.statement_timeout_ms);
  auto as_service = work.run(kAsFileService, {});
  if (auto* refused = std::get_if<http::Response>(&as_service)) return std::move(*refused);
  auto copied = work.run("select private.copy_library_image($1::uuid, $2)", {asset_id, dest_scope});
  if (auto* refused = std::get_if<http::Response>(&copied)) return std::move(*refused);
  // No file is touched: the copy is a registry entry only, and its id is answered only once the
  // commit below has succeeded.
  const std::string copy_id = *std::get<db::Rows>(copied).rows.at(0)[0];
  if (auto refused = work.commit()) return std::move(*refused);
  return json_answer({{"assetId", copy_id}});
}

}  // namespace quorl::cloud::files
