#include "http/reply.h"

namespace quorl::cloud::http {
namespace {

// A coroutine of its own (not a capturing lambda) so that both functions live in its frame.
boost::asio::awaitable<Response> finish_later(Reply::Later later, std::function<void(Response&)> finish) {
  Response response = co_await later();
  finish(response);
  co_return response;
}

}  // namespace

Reply Reply::then(std::function<void(Response&)> finish) && {
  if (now_) {
    finish(*now_);
    return std::move(*this);
  }
  return Reply::later([later = std::move(later_), finish = std::move(finish)] { return finish_later(later, finish); });
}

}  // namespace quorl::cloud::http
