#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <utility>  // before Asio 1.74's awaitable.hpp, which needs it

#include <boost/asio/awaitable.hpp>

#include "http/message.h"

namespace quorl::cloud::http {

// What a handler gives back: the response itself when it needed nothing slow, or an awaitable
// that produces it (work queued for a database connection). The server awaits the second kind
// without holding its I/O thread, so what needs no database never waits behind what does.
class Reply {
 public:
  using Later = std::function<boost::asio::awaitable<Response>()>;

  Reply(Response response) : now_(std::move(response)) {}  // NOLINT: an answer is a reply
  static Reply later(Later later) { return Reply(std::move(later)); }

  bool is_ready() const { return now_.has_value(); }
  Response& ready() { return *now_; }
  boost::asio::awaitable<Response> wait() const { return later_(); }

  // Applies `finish` to the response, now or once it exists (CORS and API headers).
  Reply then(std::function<void(Response&)> finish) &&;

 private:
  explicit Reply(Later later) : later_(std::move(later)) {}
  std::optional<Response> now_;
  Later later_;
};

// The same reply, but an answer with this status comes only after `pause`, during which the
// connection waits and no thread does.
Reply pause_on_status(Reply reply, unsigned status, std::chrono::milliseconds pause);

}  // namespace quorl::cloud::http
