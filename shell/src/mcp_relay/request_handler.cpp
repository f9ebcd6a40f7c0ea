// The request handler of a connection: the checks in their fixed order, the body read, the
// forwarding to the front end and the wait for its reply.
#include <boost/asio/use_awaitable.hpp>

#include "connection.h"
#include "relay_constants.h"
#include "request_checks.h"

namespace quorl::relay {

namespace asio = boost::asio;

namespace {

Response refuse(RelayShared& shared, Counter counter, std::uint16_t status,
                std::string_view message) {
  shared.stats.add(counter);
  return plain(status, message);
}

}  // namespace

// Each failed check returns at once, so a request raises at most one rejection counter, and path
// and method are judged only after the token has matched. An empty result means there is no
// response to give back.
asio::awaitable<std::optional<Response>> Connection::handle(HeadReader& reader) {
  RelayShared& shared = *shared_;
  shared.stats.add(Counter::requests);
  const HeaderLines lines = reader.header_lines();
  const auto& head = reader.parser().get();

  if (!host_allowed(lines, shared.port)) {
    co_return refuse(shared, Counter::rejected_host, 403, message::kForbiddenHost);
  }
  // Browsers always send Origin on cross-origin requests: no web page may talk to the endpoint.
  if (has_header(lines, "origin")) {
    co_return refuse(shared, Counter::rejected_origin, 403, message::kForbiddenOrigin);
  }
  const auto presented = bearer(lines);
  if (!presented || !shared.token_digests.contains_token(*presented)) {
    auto response = refuse(shared, Counter::rejected_token, 401, message::kUnauthorized);
    response.set("www-authenticate", kWwwAuthenticate);
    co_return response;
  }
  // Copied because `presented` only views the reader's header data, and the token must last until
  // the event takes it after the body read.
  std::string token(*presented);
  if (!is_endpoint_target(std::string_view(head.target().data(), head.target().size()))) {
    co_return refuse(shared, Counter::rejected_path, 404, message::kNotFound);
  }
  if (head.method_string() != "POST") {
    auto response = refuse(shared, Counter::rejected_method, 405, message::kMethodNotAllowed);
    response.set("allow", "POST");
    co_return response;
  }
  const DeclaredLength declared = declared_length(lines);
  if (declared.present && !declared.valid) {
    co_return refuse(shared, Counter::rejected_bad, 400, message::kBadRequest);
  }
  // A body without a declared length passes here; read_body can still report it as too large.
  if (declared.present && declared.bytes > shared.limits.max_body_bytes) {
    co_return refuse(shared, Counter::rejected_size, 413, message::kPayloadTooLarge);
  }
  // Taken only after the head checks, so requests refused there use up no permit. It is held until
  // this coroutine ends, through both the body read and the wait for the reply.
  auto permit = InflightPermit::try_take(shared.inflight);
  if (!permit)
    co_return refuse(shared, Counter::rejected_busy, 503, message::kBusy);

  RequestEvent event;
  event.headers = forwarded_headers(lines);
  const BodyRead body_read = co_await read_body(reader, event.body);
  switch (body_read) {
    case BodyRead::complete:
      break;
    case BodyRead::too_large:
      co_return refuse(shared, Counter::rejected_size, 413, message::kPayloadTooLarge);
    case BodyRead::failed:
      co_return refuse(shared, Counter::rejected_bad, 400, message::kBadRequest);
    case BodyRead::abandoned:
      co_return std::nullopt;
  }
  if (!is_valid_utf8(event.body))
    co_return refuse(shared, Counter::rejected_bad, 400, message::kBadRequest);

  // Relaxed order is enough: the atomic increment alone makes the ids distinct, and no other data
  // is published through it.
  event.id = shared.next_id.fetch_add(1, std::memory_order_relaxed);
  event.token = std::move(token);
  auto channel = std::make_shared<ReplyChannel>(reply_waker());
  // The entry must be in the table before the event is sent, since RunningRelay::respond looks the
  // id up there and a reply may come at once.
  if (!shared.pending.insert(event.id, channel))
    co_return plain(500, message::kInternal);
  // Created only once the insert has succeeded, so the guard never acts on an entry this request
  // did not add.
  std::optional<PendingGuard> guard;
  guard.emplace(shared_, event.id);

  if (!shared.events->send_request(event)) {
    guard.reset();
    co_return plain(503, message::kUnavailable);
  }
  shared.stats.add(Counter::forwarded);

  // A front end that answers at once has already answered: no wait, timer or watch needed.
  const ReplyWait wait =
      channel->arm_wake() ? co_await wait_for_reply(*channel) : ReplyWait::settled;
  // Leaving here destroys the guard, which cancels the request if it is still pending.
  if (wait == ReplyWait::abandoned)
    co_return std::nullopt;
  Reply reply;
  Response response;
  // `wait` only tells an abandoned request from the rest; how the request ended is read from the
  // channel.
  switch (channel->stop_listening(reply)) {
    case ReplyChannel::Ending::reply:
      response = from_reply(std::move(reply), shared.limits.max_response_bytes);
      break;
    case ReplyChannel::Ending::closed:
      response = plain(503, message::kUnavailable);
      break;
    case ReplyChannel::Ending::timed_out:
      response = refuse(shared, Counter::timeouts, 504, message::kTimeout);
      break;
  }
  // After a time-out the entry is still pending, so this sends the cancel before the 504 is
  // returned; after a reply there is nothing left to take.
  guard.reset();
  co_return response;
}

}  // namespace quorl::relay
