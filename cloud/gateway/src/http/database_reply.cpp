/*
 * Turns database work into a deferred reply: nothing is queued until the reply is awaited, and an
 * empty result from the pool becomes the busy answer.
 */
#include "http/database_reply.h"

namespace quorl::cloud::http {
namespace {

boost::asio::awaitable<Response> run_queued(db::Pool& pool, std::chrono::milliseconds wait, db::Share share,
                                            DatabaseWork work, Response busy, std::string user) {
  auto response = co_await pool.run(work, wait, share, std::move(user));
  co_return response ? std::move(*response) : std::move(busy);
}

}  // namespace

Reply database_reply(db::Pool& pool, std::chrono::milliseconds wait, db::Share share, DatabaseWork work, Response busy,
                     std::string user) {
  // The pool is held by reference and must outlive the reply; the rest is owned by the closure.
  return Reply::later([&pool, wait, share, work = std::move(work), busy = std::move(busy), user = std::move(user)] {
    return run_queued(pool, wait, share, work, busy, user);
  });
}

}  // namespace quorl::cloud::http
