/*
 * Combines replies without blocking a thread: a step is added to a ready response at once, or
 * wrapped in a coroutine that awaits a deferred one first. Each wrapper is itself a deferred
 * reply, so the steps can be chained.
 */
#include "http/reply.h"

#include <boost/asio/redirect_error.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>

namespace quorl::cloud::http {
namespace {

// A coroutine of its own (not a capturing lambda) so that both functions live in its frame.
boost::asio::awaitable<Response> finish_later(Reply::Later later, std::function<void(Response&)> finish) {
  Response response = co_await later();
  finish(response);
  co_return response;
}

boost::asio::awaitable<Response> paused(Reply reply, unsigned status, std::chrono::milliseconds pause) {
  Response response;
  // The reply is a by-value parameter, so it lives in this coroutine's frame for as long as its
  // own awaitable runs.
  if (reply.is_ready()) response = std::move(reply.ready());
  else response = co_await reply.wait();
  if (response.result_int() == status) {
    boost::asio::steady_timer timer(co_await boost::asio::this_coro::executor, pause);
    boost::system::error_code ignored;
    // The error is caught here rather than thrown, so a cancelled wait still yields the response.
    co_await timer.async_wait(boost::asio::redirect_error(boost::asio::use_awaitable, ignored));
  }
  co_return response;
}

}  // namespace

Reply pause_on_status(Reply reply, unsigned status, std::chrono::milliseconds pause) {
  // Wrapping would lose the file, as a deferred reply produces only a Response.
  if (reply.file()) return reply;
  return Reply::later([reply = std::move(reply), status, pause] { return paused(reply, status, pause); });
}

Reply Reply::with_file(Response head, std::shared_ptr<const SentFile> file) {
  Reply reply(std::move(head));
  reply.file_ = std::move(file);
  return reply;
}

Reply Reply::then(std::function<void(Response&)> finish) && {
  // A ready reply is changed in place and so keeps its file.
  if (now_) {
    finish(*now_);
    return std::move(*this);
  }
  return Reply::later([later = std::move(later_), finish = std::move(finish)] { return finish_later(later, finish); });
}

}  // namespace quorl::cloud::http
