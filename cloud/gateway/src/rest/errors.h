#pragma once

#include <string>

#include "db/connection.h"
#include "http/message.h"
#include "rest/sql_builder.h"

namespace quorl::cloud::rest {

// PostgREST's status for a PostgreSQL error code. A permission error is 401 for anonymous
// callers (signing in may help) and 403 for signed-in ones.
unsigned status_for_sqlstate(const std::string& sqlstate, bool authenticated);

http::Response error_response(const RequestError& error);
http::Response error_response(const db::PgError& error, bool authenticated);

}  // namespace quorl::cloud::rest
