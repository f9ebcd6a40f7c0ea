/*
 * Answers the file service's JSON calls with signed addresses at which the bytes themselves are
 * put or fetched. A request goes from handle to route, which resolves the signed-in caller, picks
 * a method by path and runs it once the pool has a connection. An upload takes two calls: the
 * first records the object and returns a PUT address, the second checks what the store holds
 * against that record before finalizing it. Both downloads share signed_download. Each method runs
 * its statements through one CallerWork, and a refusal from it becomes the answer at once.
 */
#include "file_service.h"

#include <algorithm>
#include <variant>

#include "answers.h"
#include "content_check.h"
#include "core/bounded_json.h"
#include "db/transaction.h"
#include "http/database_reply.h"
#include "messages.h"
#include "signed_url.h"

namespace quorl::cloud::files {
namespace bh = http::beast_http;
using json = nlohmann::json;

namespace {

// One request's work in the database, as its caller, in one transaction: each step answers rows
// or the refusal to send.
class CallerWork {
 public:
  CallerWork(db::Connection& connection, const db::Caller& caller, int statement_timeout_ms)
      : transaction_(connection, caller, false, statement_timeout_ms) {}

  // A transaction that failed to start is noticed here, at the first statement, since the
  // constructor has no way to answer. Callers test for a Response before they take the rows.
  std::variant<db::Rows, http::Response> run(const std::string& sql, const std::vector<db::Value>& params) {
    if (transaction_.start_error()) return database_refusal(*transaction_.start_error());
    auto outcome = transaction_.exec(sql, params);
    if (auto* error = std::get_if<db::PgError>(&outcome)) return database_refusal(*error);
    return std::get<db::Rows>(std::move(outcome));
  }

  // Nothing means success. A method calls this after its last statement and before it answers ok,
  // so that no success is reported for work that did not commit.
  std::optional<http::Response> commit() {
    if (auto error = transaction_.commit()) return database_refusal(*error);
    return std::nullopt;
  }

 private:
  db::Transaction transaction_;
};

// A text member of the body, or nothing when absent, null or not a text.
std::optional<std::string> text_member(const json& body, const char* name) {
  const auto it = body.find(name);
  if (it == body.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

// A whole number from 0 up, or nothing. 3.0 is a floating-point value to the parser and is
// refused, and an unsigned number above the int64 range turns negative in the conversion, so the
// same test refuses it.
std::optional<std::int64_t> size_member(const json& body, const char* name) {
  const auto it = body.find(name);
  if (it == body.end() || !it->is_number_integer() || it->get<std::int64_t>() < 0) return std::nullopt;
  return it->get<std::int64_t>();
}

// Keeps an absent text apart from an empty one: absent becomes a default db::Value, while "" stays
// a text.
db::Value nullable(const std::optional<std::string>& text) { return text ? db::Value(*text) : db::Value(); }

http::Response ok(const json& body) { return http::make_response(200, body.dump()); }

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char above 0x7f can be.
std::string lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

}  // namespace

FileService::FileService(const FileSettings& settings, Keys keys, db::Pool& pool, ObjectStore& store,
                         const http::CorsPolicy& cors, std::string object_base_url, std::string signing_key)
    : settings_(settings),
      keys_(std::move(keys)),
      pool_(pool),
      store_(store),
      cors_(cors),
      object_base_url_(std::move(object_base_url)),
      signing_key_(std::move(signing_key)) {}

// Preflights are answered here, before any token is asked for, because browsers send them without
// credentials. Other replies get their CORS headers in a continuation, so refusals carry them too
// and the page can read the error. The continuation holds its own copy of the request, but it uses
// this service, which has to outlive the reply.
http::Reply FileService::handle(const http::Request& request) {
  if (request.method() == bh::verb::options) {
    http::Response preflight = cors_.preflight(request);
    cors_.decorate(request, preflight);
    return preflight;
  }
  return route(request).then([this, request](http::Response& response) { cors_.decorate(request, response); });
}

http::Reply FileService::route(const http::Request& request) {
  using Endpoint = http::Response (FileService::*)(db::Connection&, const db::Caller&, const Body&);
  // Paths must match exactly. A new endpoint needs only a row here and a method with the Endpoint
  // signature.
  static const std::pair<std::string_view, Endpoint> kEndpoints[] = {
      {"/upload", &FileService::upload},
      {"/finalize", &FileService::finalize},
      {"/download", &FileService::download},
      {"/brand-upload", &FileService::brand_upload},
      {"/brand-finalize", &FileService::brand_finalize},
      {"/brand-download", &FileService::brand_download},
  };
  const auto path = http::request_path(request);
  const auto endpoint = std::find_if(std::begin(kEndpoints), std::end(kEndpoints), [&](const auto& e) { return e.first == path; });
  // A known path with another method, such as GET /upload, answers 404 just like an unknown path.
  if (endpoint == std::end(kEndpoints) || request.method() != bh::verb::post) return error_answer(404, messages::kUnknownPath);

  // Calls carry the bearer token of a signed-in user and no API key: the caller is resolved as
  // if the page's key had come with them, and only a user's token is accepted.
  const auto resolved = resolve_caller(keys_.publishable, http::header(request, "Authorization"), keys_, now_seconds());
  if (resolved.problem != CallerProblem::none || !resolved.signed_in) return error_answer(401, messages::kSignInAgain);
  // Arrays, bare values and discarded input all fail the object test, so the methods can look up
  // members by name without checking the type of the body again.
  json body = parse_bounded_json_or_discarded(request.body());
  if (!body.is_object()) return error_answer(400, messages::kBadRequest);
  // The work waits for a database connection without holding this thread.
  return http::database_reply(
      pool_, std::chrono::milliseconds(settings_.pool_wait_ms), db::Share::signed_in,
      [this, caller = resolved.caller, body = std::move(body), method = endpoint->second](db::Connection& connection) {
        // Runs later, when a connection is free, so the caller and the body are held by the
        // closure and not borrowed from route.
        return (this->*method)(connection, caller, body);
      },
      error_answer(503, messages::kBusy));
}

std::string FileService::object_url(const std::string& method, const std::string& key, std::int64_t max_bytes,
                                    const std::string& content_type) const {
  // The expiry is an absolute time in seconds: with url_seconds at 300, an address signed at
  // second 1000 carries 1300. Method, key, size limit and content type are all part of the grant
  // that gets signed.
  return sign_object_url(object_base_url_, ObjectGrant{method, key, now_seconds() + settings_.url_seconds, max_bytes, content_type},
                         signing_key_);
}

// Project files ------------------------------------------------------------------------------

http::Response FileService::upload(db::Connection& connection, const db::Caller& caller, const Body& body) {
  const auto project_id = text_member(body, "projectId");
  const auto file_kind = text_member(body, "fileKind");
  const auto size = size_member(body, "sizeBytes");
  if (!project_id || !file_kind || !size) return error_answer(400, messages::kBadRequest);
  // This tests only the announced size; a size equal to the limit passes. What really arrived is
  // measured in finalize.
  if (*size > settings_.max_file_bytes) return error_answer(413, messages::kFileTooLarge);
  // A missing type becomes "" and then the default type. The filtered result goes both into the
  // record and into the signed address, so the two agree.
  const std::string media_type = media_type_or_default(text_member(body, "mimeType").value_or(""));

  CallerWork work(connection, caller, settings_.statement_timeout_ms);
  // Parameters travel as text, hence the casts in the SQL and the size sent through to_string.
  auto issued = work.run("select file_id, object_key from private.issue_project_file_upload($1::uuid, $2, $3, $4, $5::bigint)",
                         {*project_id, *file_kind, media_type, nullable(text_member(body, "originalName")), std::to_string(*size)});
  if (auto* refusal = std::get_if<http::Response>(&issued)) return std::move(*refusal);
  const auto& row = std::get<db::Rows>(issued).rows.at(0);
  // The commit comes before the answer: otherwise the client could hold an upload address for a
  // file that has no record.
  if (auto refusal = work.commit()) return std::move(*refusal);
  // The address allows up to the general limit, not the announced size. If 1000 bytes were
  // announced and 1200 are sent, it is finalize that finds the difference.
  return ok({{"fileId", *row[0]}, {"objectKey", *row[1]}, {"uploadUrl", object_url("PUT", *row[1], settings_.max_file_bytes, media_type)}});
}

http::Response FileService::finalize(db::Connection& connection, const db::Caller& caller, const Body& body) {
  const auto file_id = text_member(body, "fileId");
  if (!file_id) return error_answer(400, messages::kBadRequest);
  CallerWork work(connection, caller, settings_.statement_timeout_ms);
  auto found = work.run("select object_key, size_bytes, file_kind, original_name, finalized from private.project_file_to_finalize($1::uuid)",
                        {*file_id});
  if (auto* refusal = std::get_if<http::Response>(&found)) return std::move(*refusal);
  const auto& row = std::get<db::Rows>(found).rows.at(0);
  const std::string key = *row[0];
  // PostgreSQL writes a true boolean as "t" in its text format.
  const bool finalized = *row[4] == "t";

  // The order tells two cases apart: no size means nothing was uploaded, which the client can mend
  // (409), while a missing hash for an object that has a size is a storage failure (500).
  const auto stored_size = store_.size(key);
  if (!stored_size) return error_answer(409, messages::kNotUploaded);
  const auto hash = store_.sha256_hex(key);
  if (!hash) return error_answer(500, messages::kStorageFailed);
  const auto announced = size_member(body, "sizeBytes");
  const auto content_hash = text_member(body, "contentHash");
  // The stored size must equal the recorded one, compared as decimal text. The size and hash in
  // this request are checked only when present: with 1000 recorded and stored, leaving out
  // sizeBytes passes, but sending 999 is a mismatch. The client's hash may use capitals, as it is
  // lowered first.
  const bool matches = std::to_string(*stored_size) == *row[1] &&
                       (!announced || *announced == static_cast<std::int64_t>(*stored_size)) &&
                       (!content_hash || lower(*content_hash) == *hash);
  // A file that was already finalized keeps its bytes, so a later call with wrong figures cannot
  // delete it.
  if (!matches) {
    // Bytes that are not the file announced are never served; they go, so that it can be sent again.
    if (!finalized) store_.remove(key);
    return error_answer(409, messages::kMismatch);
  }

  // The head is read only for a drawing_source, since && stops earlier for other kinds. If it
  // cannot be read, the empty text leaves the name to decide. A DWG is still finalized, but with
  // "unsupported" as the last argument.
  const bool dwg = *row[2] == "drawing_source" && is_dwg(store_.head(key, kContentHeadBytes).value_or(""), row[3].value_or(""));
  auto done = work.run("select private.finalize_project_file($1::uuid, $2::bigint, $3, $4)",
                       {*file_id, std::to_string(*stored_size), *hash, dwg ? db::Value("unsupported") : db::Value()});
  if (auto* refusal = std::get_if<http::Response>(&done)) return std::move(*refusal);
  if (auto refusal = work.commit()) return std::move(*refusal);
  return ok(json::object());
}

http::Response FileService::download(db::Connection& connection, const db::Caller& caller, const Body& body) {
  // The database function in the SQL decides whether this caller may read the file; no row means
  // no.
  return signed_download(connection, caller, text_member(body, "fileId"), "select object_key, mime_type from private.project_file_to_download($1::uuid)",
                         messages::kFileNotFound);
}

// The signed address of an object the database lets the caller read. Anything it does not let
// the caller read answers exactly like a missing object.
http::Response FileService::signed_download(db::Connection& connection, const db::Caller& caller, const std::optional<std::string>& id, const std::string& sql,
                                            std::string_view not_found) {
  // Shared by project files and logos: the SQL must take the id as its one parameter and return
  // the object key first and the media type second.
  if (!id) return error_answer(400, messages::kBadRequest);
  CallerWork work(connection, caller, settings_.statement_timeout_ms);
  auto found = work.run(sql, {*id});
  if (auto* refusal = std::get_if<http::Response>(&found)) return std::move(*refusal);
  const auto& rows = std::get<db::Rows>(found).rows;
  // The store is asked as well, because a record can exist before its bytes were uploaded; signing
  // then would give an address that leads nowhere.
  if (rows.empty() || !store_.size(*rows[0][0])) return error_answer(404, not_found);
  // The recorded type is filtered again before it is signed, and the same value is reported to the
  // client.
  const std::string media_type = media_type_or_default(*rows[0][1]);
  // A GET sends no object bytes, so the size limit is passed as 0.
  return ok({{"downloadUrl", object_url("GET", *rows[0][0], 0, media_type)}, {"mimeType", media_type}});
}

// Brand logos --------------------------------------------------------------------------------

http::Response FileService::brand_upload(db::Connection& connection, const db::Caller& caller, const Body& body) {
  const auto scope_key = text_member(body, "scopeKey");
  const auto media_type = text_member(body, "mimeType");
  if (!scope_key) return error_answer(400, messages::kBadRequest);
  // Unlike upload, there is no default type: a missing one is refused with 415 as an unfit one is.
  if (!media_type || !is_logo_type(*media_type)) return error_answer(415, messages::kLogoType);
  CallerWork work(connection, caller, settings_.statement_timeout_ms);
  auto issued = work.run("select asset_id, object_key from private.issue_brand_upload($1, $2)", {*scope_key, *media_type});
  if (auto* refusal = std::get_if<http::Response>(&issued)) return std::move(*refusal);
  const auto& row = std::get<db::Rows>(issued).rows.at(0);
  if (auto refusal = work.commit()) return std::move(*refusal);
  // The limit signed here is the one brand_finalize tests again, and the declared type is the one
  // it compares the bytes with.
  return ok({{"assetId", *row[0]}, {"uploadUrl", object_url("PUT", *row[1], kMaxLogoBytes, *media_type)}});
}

http::Response FileService::brand_finalize(db::Connection& connection, const db::Caller& caller, const Body& body) {
  const auto asset_id = text_member(body, "assetId");
  if (!asset_id) return error_answer(400, messages::kBadRequest);
  CallerWork work(connection, caller, settings_.statement_timeout_ms);
  auto found = work.run("select object_key, mime_type, finalized from private.brand_asset_to_finalize($1::uuid)", {*asset_id});
  if (auto* refusal = std::get_if<http::Response>(&found)) return std::move(*refusal);
  const auto& row = std::get<db::Rows>(found).rows.at(0);
  const std::string key = *row[0];
  const auto size = store_.size(key);
  if (!size) return error_answer(409, messages::kNotUploaded);
  // Repeating the call for a finalized logo succeeds without checking or writing again. The size
  // test comes first, so a logo whose object is gone answers 409 even then.
  if (*row[2] == "t") return ok(json::object());

  // The limit itself is allowed: 5242880 bytes pass and 5242881 do not. For an oversized logo the
  // head is not read at all.
  const bool too_large = static_cast<std::int64_t>(*size) > kMaxLogoBytes;
  if (too_large || !is_image_of_type(store_.head(key, kContentHeadBytes).value_or(""), *row[1])) {
    // A refused logo is not kept: neither its bytes nor its record.
    store_.remove(key);
    auto discarded = work.run("select private.discard_brand_asset($1::uuid)", {*asset_id});
    if (auto* refusal = std::get_if<http::Response>(&discarded)) return std::move(*refusal);
    // The commit is needed although the request is refused, or the record's removal would not
    // last.
    if (auto refusal = work.commit()) return std::move(*refusal);
    return too_large ? error_answer(413, messages::kLogoTooLarge) : error_answer(415, messages::kLogoType);
  }
  auto done = work.run("select private.finalize_brand_asset($1::uuid, $2::bigint)", {*asset_id, std::to_string(*size)});
  if (auto* refusal = std::get_if<http::Response>(&done)) return std::move(*refusal);
  if (auto refusal = work.commit()) return std::move(*refusal);
  return ok(json::object());
}

// Differs from download only in the id member, the database function and the not-found message.
http::Response FileService::brand_download(db::Connection& connection, const db::Caller& caller, const Body& body) {
  return signed_download(connection, caller, text_member(body, "assetId"), "select object_key, mime_type from private.brand_asset_to_download($1::uuid)",
                         messages::kLogoNotFound);
}

}  // namespace quorl::cloud::files
