#include "running_relay.h"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/ip/address_v6.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>

#include "async_support.h"
#include "lib/close_on_exec.h"
#include "relay_constants.h"

namespace quorl::relay {

namespace asio = boost::asio;
using asio::ip::tcp;
using boost::system::error_code;

namespace {

// True when something accepts a connection on the endpoint within the probe time. Must run on a
// strand, so that the time-out and the connect never race on the socket.
asio::awaitable<bool> something_listens_on(tcp::endpoint endpoint) {
  auto strand = co_await asio::this_coro::executor;
  tcp::socket socket(strand);
  asio::steady_timer timer(strand, kProbeTimeout);
  bool timed_out = false;
  timer.async_wait([&](error_code ec) {
    if (ec)
      return;
    timed_out = true;
    error_code ignored;
    socket.close(ignored);
  });
  error_code ec;
  socket.open(endpoint.protocol(), ec);
  shell::keep_from_exec(socket.native_handle());
  if (!ec)
    co_await socket.async_connect(endpoint, asio::redirect_error(asio::use_awaitable, ec));
  timer.cancel();
  // Let the cancelled timer's handler run before `timed_out` and `socket` go away.
  co_await asio::post(strand, asio::use_awaitable);
  error_code ignored;
  socket.close(ignored);
  co_return !ec && !timed_out;
}

asio::awaitable<bool> something_listens(asio::io_context& runtime, tcp::endpoint endpoint) {
  return asio::co_spawn(asio::make_strand(runtime), something_listens_on(endpoint),
                        asio::use_awaitable);
}

}  // namespace

asio::awaitable<StartResult> RunningRelay::start(asio::io_context& runtime, std::uint16_t port,
                                                 RelayLimits limits,
                                                 std::shared_ptr<EventSink> events) {
  const auto ipv4_loopback = asio::ip::address_v4::loopback();
  const bool ipv4_taken = co_await something_listens(runtime, tcp::endpoint(ipv4_loopback, port));
  if (ipv4_taken)
    co_return code::kPortInUse;
  const bool ipv6_taken =
      co_await something_listens(runtime, tcp::endpoint(asio::ip::address_v6::loopback(), port));
  if (ipv6_taken)
    co_return code::kPortInUse;

  auto strand = asio::make_strand(runtime);
  tcp::acceptor acceptor(strand);
  error_code ec;
  acceptor.open(tcp::v4(), ec);
  shell::keep_from_exec(acceptor.native_handle());
  if (!ec)
    acceptor.set_option(tcp::acceptor::reuse_address(true), ec);
  if (ec)
    co_return code::kBindFailed;
  acceptor.bind(tcp::endpoint(ipv4_loopback, port), ec);
  if (ec == asio::error::address_in_use)
    co_return code::kPortInUse;
  if (ec)
    co_return code::kBindFailed;
  acceptor.listen(kListenBacklog, ec);
  if (ec)
    co_return code::kBindFailed;
  const auto local = acceptor.local_endpoint(ec);
  if (ec || local.address() != asio::ip::address(ipv4_loopback))
    co_return code::kBindFailed;

  auto shared = std::make_shared<RelayShared>(limits, local.port(), std::move(events));
  auto loop = std::make_shared<AcceptLoop>(runtime, strand, std::move(acceptor), shared);
  loop->start();
  co_return std::make_unique<RunningRelay>(std::move(shared), std::move(loop));
}

asio::awaitable<void> RunningRelay::stop() {
  auto loop = std::move(loop_);
  // Named rather than a temporary of the co_await expression: g++ 12 may destroy such temporaries
  // twice, which here would drop the loop one reference too early.
  std::function<void(std::function<void()>)> shut_down = [loop](std::function<void()> drained) {
    loop->shutdown(std::move(drained));
  };
  auto until_drained = async_callback(std::move(shut_down), asio::use_awaitable);
  co_await std::move(until_drained);
  // Requests still in the table lost their connection in the shutdown; tell the front end.
  for (const std::uint64_t id : shared_->pending.drain())
    shared_->events->send_cancel(id);
  shared_.reset();
}

bool RunningRelay::respond(std::uint64_t id, Reply reply) {
  auto sender = shared_->pending.take(id);
  return sender && sender->send(std::move(reply));
}

}  // namespace quorl::relay
