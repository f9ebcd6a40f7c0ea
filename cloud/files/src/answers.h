#pragma once

#include <cstdint>
#include <string_view>

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "db/connection.h"
#include "http/message.h"

namespace quorl::cloud::files {

// {"error": message} with a status: how both services refuse.
http::Response error_answer(unsigned status, std::string_view message);

// A JSON answer with status 200.
http::Response json_answer(const nlohmann::json& body);

// A text member of a JSON request body, or nothing when absent, null or not a text.
std::optional<std::string> text_member(const nlohmann::json& body, const char* name);

// The answer to a refusal from the database: a prefixed message ("NOT_FOUND: …") gives its status
// and the text after the prefix; other errors give a fixed text.
http::Response database_refusal(const db::PgError& error);

std::int64_t now_seconds();

}  // namespace quorl::cloud::files
