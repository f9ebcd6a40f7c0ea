/*
 * Pins how a database error becomes an HTTP answer: the status follows from the SQLSTATE and
 * whether the caller is authenticated, and the body is a JSON object with code, message, details
 * and hint.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "rest/errors.h"

namespace quorl::cloud::rest {
namespace {

TEST(PostgrestErrors, StatusFollowsTheErrorClass) {
  struct Case {
    const char* sqlstate;
    bool authenticated;
    unsigned status;
  };
  // Only 42501 is tried both ways: 401 without a sign-in, 403 with one. The first two characters
  // do not settle the status: 23505 gives 409, but 23514 gives 400.
  const Case cases[] = {
      {"42501", false, 401}, {"42501", true, 403}, {"23505", true, 409}, {"23503", true, 409},
      {"P0001", true, 400},  {"42883", true, 404}, {"42P01", true, 404}, {"53300", true, 503},
      {"08006", true, 503},  {"25006", true, 405}, {"57014", true, 500}, {"22P02", true, 400},
      {"40001", true, 500},  {"XX000", true, 500}, {"23514", true, 400}, {"42703", true, 400},
  };
  for (const auto& c : cases) EXPECT_EQ(status_for_sqlstate(c.sqlstate, c.authenticated), c.status) << c.sqlstate;
}

TEST(PostgrestErrors, BodyCarriesCodeMessageDetailsAndHint) {
  const auto response = error_response(db::PgError{"P0001", "CONFLICT: cambiate", "", "riprova"}, true);
  const auto body = nlohmann::json::parse(response.body());
  EXPECT_EQ(response.result_int(), 400);
  EXPECT_EQ(body["code"], "P0001");
  EXPECT_EQ(body["message"], "CONFLICT: cambiate");
  // The empty third field of the PgError must arrive as JSON null, not as an empty string.
  EXPECT_TRUE(body["details"].is_null());
  EXPECT_EQ(body["hint"], "riprova");
}

}  // namespace
}  // namespace quorl::cloud::rest
