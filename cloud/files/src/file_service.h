/*
 * Declares the class that turns one HTTP request into one reply, with handle as its only entry
 * besides the constructor. The endpoint methods share one signature so that route can choose among
 * them through a table, and they keep no state between calls: what lasts lies in the database and
 * the object store.
 */
#pragma once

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

// The file service's JSON endpoints: project files (/upload, /finalize, /download) and brand logos
// (/brand-upload, /brand-finalize, /brand-download). Every right is asked of the database, as the
// signed-in caller; this class checks only what the bytes are.
class FileService {
 public:
  // Settings, pool, store and CORS policy are kept as references and must outlive the service; the
  // keys and both strings become its own.
  FileService(const FileSettings& settings, Keys keys, db::Pool& pool, ObjectStore& store, const http::CorsPolicy& cors,
              std::string object_base_url, std::string signing_key);

  http::Reply handle(const http::Request& request);

 private:
  using Body = nlohmann::json;
  // Gives the reply without CORS headers; handle adds them.
  http::Reply route(const http::Request& request);
  http::Response upload(db::Connection& connection, const db::Caller& caller, const Body& body);
  http::Response finalize(db::Connection& connection, const db::Caller& caller, const Body& body);
  http::Response download(db::Connection& connection, const db::Caller& caller, const Body& body);
  http::Response brand_upload(db::Connection& connection, const db::Caller& caller, const Body& body);
  http::Response brand_finalize(db::Connection& connection, const db::Caller& caller, const Body& body);
  http::Response brand_download(db::Connection& connection, const db::Caller& caller, const Body& body);
  // Takes the id as an optional so that the check for a missing one sits in one place.
  http::Response signed_download(db::Connection& connection, const db::Caller& caller, const std::optional<std::string>& id, const std::string& sql,
                                 std::string_view not_found);
  // For uploads max_bytes is the largest body granted; downloads pass 0.
  std::string object_url(const std::string& method, const std::string& key, std::int64_t max_bytes,
                         const std::string& content_type) const;

  const FileSettings& settings_;
  Keys keys_;
  db::Pool& pool_;
  ObjectStore& store_;
  const http::CorsPolicy& cors_;
  std::string object_base_url_;
  std::string signing_key_;
};

}  // namespace quorl::cloud::files
