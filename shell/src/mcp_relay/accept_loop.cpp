/*
 * Accepts connections on one strand, one pending accept at a time, and tracks the open ones by id
 * through weak references. Each accepted connection reports its end through a callback that
 * removes its entry, possibly on another thread, which is why the map and the shutdown flag sit
 * behind a lock. A single timer sweeps deadlines while connections are open. Shutdown sets the
 * flag, cancels the waits, aborts the connections, and closes the listener once the map is empty.
 */
#include "accept_loop.h"

#include <boost/asio/bind_executor.hpp>
#include <boost/asio/post.hpp>
#include <chrono>

#include "connection.h"
#include "lib/close_on_exec.h"
#include "relay_constants.h"

namespace quorl::relay {

namespace asio = boost::asio;
using boost::system::error_code;

AcceptLoop::AcceptLoop(asio::io_context& runtime, Strand strand, asio::ip::tcp::acceptor acceptor,
                       std::shared_ptr<RelayShared> shared)
    : runtime_(runtime),
      strand_(std::move(strand)),
      acceptor_(std::move(acceptor)),
      retry_timer_(strand_),
      sweep_timer_(strand_),
      shared_(std::move(shared)) {}

void AcceptLoop::start() {
  asio::post(strand_, [self = shared_from_this()] { self->accept_next(); });
}

void AcceptLoop::accept_next() {
  // Every socket gets a strand of its own, so connections can run in parallel, while the handler
  // itself runs on the loop's strand.
  acceptor_.async_accept(
      asio::make_strand(runtime_),
      asio::bind_executor(strand_, [self = shared_from_this()](error_code ec, auto socket) {
        self->on_accept(ec, asio::ip::tcp::socket(std::move(socket)));
      }));
}

void AcceptLoop::on_accept(error_code ec, asio::ip::tcp::socket socket) {
  std::unique_lock guard(connections_lock_);
  // Tested before the error, because shutdown's cancel also arrives as one and must not arm the
  // retry timer.
  if (shutting_down_) {
    error_code ignored;
    socket.close(ignored);
    return;
  }
  if (ec) {
    guard.unlock();
    // Typically out of file descriptors: try again shortly, without giving up.
    retry_timer_.expires_after(kAcceptRetryPause);
    retry_timer_.async_wait([self = shared_from_this()](error_code timer_ec) {
      if (!timer_ec)
        self->accept_next();
    });
    return;
  }
  // A connection over the limit is accepted and closed at once, so its client doesn't wait in the
  // listen queue.
  if (connections_.size() >= kMaxConnections) {
    guard.unlock();
    error_code ignored;
    socket.close(ignored);
    accept_next();
    return;
  }
  shell::keep_from_exec(socket.native_handle());
  const std::uint64_t id = next_connection_id_++;
  // The callback holds the loop, which therefore lives until its connections have let go of it.
  auto connection = std::make_shared<Connection>(
      std::move(socket), shared_, [self = shared_from_this(), id] { self->connection_ended(id); });
  // The entry must exist before start(), so that an early end finds it to erase. The lock is
  // released first because connection_ended takes it too.
  connections_.emplace(id, connection);
  guard.unlock();
  connection->start();
  start_sweeping();
  accept_next();
}

void AcceptLoop::start_sweeping() {
  // Setting a new expiry would cancel the wait under way, so a running sweep is left alone.
  if (sweeping_)
    return;
  sweeping_ = true;
  sweep_timer_.expires_after(kDeadlineSweepInterval);
  sweep_timer_.async_wait([self = shared_from_this()](error_code ec) {
    // Cleared before the sweep, which may need to arm the timer again.
    self->sweeping_ = false;
    if (!ec)
      self->sweep_deadlines();
  });
}

void AcceptLoop::sweep_deadlines() {
  const auto now = std::chrono::steady_clock::now();
  // Every reference taken under the lock is let go outside it: a connection whose other owners
  // left meanwhile ends when its last reference goes, and its end takes the lock.
  std::vector<std::shared_ptr<Connection>> open;
  {
    std::lock_guard guard(connections_lock_);
    if (shutting_down_)
      return;
    open.reserve(connections_.size());
    for (auto& [id, weak] : connections_) {
      if (auto connection = weak.lock())
        open.push_back(std::move(connection));
    }
  }
  // Noted before the references go. With none open the timer rests until the next accepted
  // connection starts it.
  const bool any_open = !open.empty();
  for (auto& connection : open) {
    if (connection->deadline_behind(now))
      connection->deadline_passed();
  }
  open.clear();
  if (any_open)
    start_sweeping();
}

void AcceptLoop::shutdown(std::function<void()> drained) {
  asio::post(strand_, [self = shared_from_this(), drained = std::move(drained)]() mutable {
    self->drained_ = std::move(drained);
    std::vector<std::shared_ptr<Connection>> open;
    {
      std::lock_guard guard(self->connections_lock_);
      self->shutting_down_ = true;
      for (auto& [id, weak] : self->connections_) {
        if (auto connection = weak.lock())
          open.push_back(std::move(connection));
      }
    }
    error_code ignored;
    // Only ends the pending accept; the listener stays open, and the port taken, until
    // finish_if_drained closes it.
    self->acceptor_.cancel(ignored);
    self->retry_timer_.cancel();
    self->sweep_timer_.cancel();
    for (auto& connection : open)
      connection->abort();
    open.clear();
    // Covers a shutdown with no connections open, when no connection_ended would follow to finish
    // it.
    self->finish_if_drained();
  });
}

void AcceptLoop::connection_ended(std::uint64_t id) {
  bool last_of_shutdown = false;
  {
    std::lock_guard guard(connections_lock_);
    connections_.erase(id);
    last_of_shutdown = shutting_down_ && connections_.empty();
  }
  // drained_ belongs to the strand, so the final step is posted there rather than run on the
  // connection's thread.
  if (last_of_shutdown)
    asio::post(strand_, [self = shared_from_this()] { self->finish_if_drained(); });
}

void AcceptLoop::finish_if_drained() {
  {
    std::lock_guard guard(connections_lock_);
    if (!shutting_down_ || !connections_.empty())
      return;
  }
  // Both shutdown and the last connection's end can get here; an empty drained_ means the work is
  // done, so the callback runs once.
  if (!drained_)
    return;
  error_code ignored;
  acceptor_.close(ignored);
  auto drained = std::move(drained_);
  drained_ = nullptr;
  drained();
}

}  // namespace quorl::relay
