#pragma once

#include <cstdint>
#include <string_view>

#include "db/connection.h"
#include "http/message.h"

namespace quorl::cloud::files {

// {"error": message} with a status: how both services refuse.
http::Response error_answer(unsigned status, std::string_view message);

// The answer to a refusal from the database: a prefixed message ("NOT_FOUND: …") gives its status
// and the text after the prefix; other errors give a fixed text.
http::Response database_refusal(const db::PgError& error);

std::int64_t now_seconds();

}  // namespace quorl::cloud::files
