#pragma once

#include <chrono>
#include <functional>

#include "db/pool.h"
#include "http/reply.h"

namespace quorl::cloud::http {

using DatabaseWork = std::function<Response(db::Connection&)>;

// A reply whose work runs on a pooled connection. When no connection comes free within `wait`,
// the work never runs and `busy` answers instead. `user` is the signed-in caller it is done for.
Reply database_reply(db::Pool& pool, std::chrono::milliseconds wait, db::Share share, DatabaseWork work, Response busy,
                     std::string user = {});

}  // namespace quorl::cloud::http
