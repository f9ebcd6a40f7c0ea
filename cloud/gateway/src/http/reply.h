#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <utility>  // before Asio 1.74's awaitable.hpp, which needs it

#include <boost/asio/awaitable.hpp>

#include "http/message.h"
#include "http/sent_file.h"

namespace quorl::cloud::http {

// What a handler gives back: the response itself when it needed nothing slow, or an awaitable
// that produces it (work queued for a database connection). The server awaits the second kind
// without holding its I/O thread, so what needs no database never waits behind what does.
class Reply {
 public:
  using Later = std::function<boost::asio::awaitable<Response>()>;

  Reply(Response response) : now_(std::move(response)) {}  // NOLINT: an answer is a reply
  static Reply later(Later later) { return Reply(std::move(later)); }
  // An answer whose body is the file, sent from the disk; `head` carries its status and headers.
  static Reply with_file(Response head, std::shared_ptr<const SentFile> file);

  bool is_ready() const { return now_.has_value(); }
  Response& ready() { return *now_; }
  boost::asio::awaitable<Response> wait() const { return later_(); }
  // The file sent as the body of a ready answer, if it has one.
  const std::shared_ptr<const SentFile>& file() const { return file_; }

  // Applies `finish` to the response, now or once it exists (CORS and API headers).
  Reply then(std::function<void(Response&)> finish) &&;

 private:
  explicit Reply(Later later) : later_(std::move(later)) {}
  std::optional<Response> now_;
  Later later_;
  std::shared_ptr<const SentFile> file_;
};

// The same reply, but an answer with this status comes only after `pause`, during which the
// connection waits and no thread does. A reply that sends a file is given back as it is.
Reply pause_on_status(Reply reply, unsigned status, std::chrono::milliseconds pause);

}  // namespace quorl::cloud::http
