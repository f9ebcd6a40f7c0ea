#pragma once

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>  // before Asio 1.74's awaitable.hpp, which needs it

#include <boost/asio/async_result.hpp>
#include <boost/asio/awaitable.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/asio/use_awaitable.hpp>

#include "db/connection.h"
#include "db/pool_shares.h"

namespace quorl::cloud::db {

// A fixed set of connections. Whoever needs one while all are taken waits in one queue, and a
// connection that comes free goes to the waiter whose holder holds the fewest (PoolShares):
// coroutines wait without holding their thread and only until their deadline, other threads as
// long as it takes. Work that blocks (a transaction of several statements) runs on the pool's own threads,
// never on an I/O thread.
class Pool {
 public:
  Pool(std::string conninfo, int size, int anonymous_limit, int user_limit);
  Pool(std::string conninfo, int size, int anonymous_limit) : Pool(std::move(conninfo), size, anonymous_limit, size) {}
  Pool(std::string conninfo, int size) : Pool(std::move(conninfo), size, size, size) {}
  ~Pool();
  Pool(const Pool&) = delete;
  Pool& operator=(const Pool&) = delete;

  // A connection taken from the pool; it goes back when the lease ends.
  class Lease {
   public:
    Lease(Pool& pool, std::unique_ptr<Connection> conn, Claim claim)
        : pool_(&pool), conn_(std::move(conn)), claim_(std::move(claim)) {}
    Lease(Lease&& other) noexcept = default;
    Lease& operator=(Lease&&) = delete;
    ~Lease();
    Connection& operator*() { return *conn_; }
    Connection* operator->() { return conn_.get(); }

   private:
    Pool* pool_;
    std::unique_ptr<Connection> conn_;
    Claim claim_;
  };

  // Waits as long as it takes: only for threads that may block (start-up, the change listener).
  Lease acquire();
  // Waits without holding the calling coroutine's thread; nullopt when no connection came free
  // within `wait`. The coroutine must run on a single-threaded executor: its wake-up is posted there.
  // `user` is the signed-in caller the connection serves, whose share it counts against.
  boost::asio::awaitable<std::optional<Lease>> lease(std::chrono::milliseconds wait, Share share, std::string user = {});

  // Takes a connection as lease() does, then runs `work` with it on one of the pool's threads.
  // What `work` throws is thrown to the awaiting coroutine.
  template <class Work>
  auto run(Work work, std::chrono::milliseconds wait, Share share = Share::signed_in, std::string user = {})
      -> boost::asio::awaitable<std::optional<std::invoke_result_t<Work&, Connection&>>>;

  const std::string& conninfo() const { return conninfo_; }

 private:
  struct Waiter;
  struct State;
  void give_back(std::unique_ptr<Connection> conn, const Claim& claim);
  boost::asio::thread_pool& threads();

  std::string conninfo_;
  std::unique_ptr<State> state_;
};

namespace detail {

// Runs `fn` on `threads` and resumes the awaiting coroutine on its own executor with the result.
template <class Fn, class Result = std::invoke_result_t<Fn&>>
boost::asio::awaitable<Result> on_threads(boost::asio::thread_pool& threads, Fn fn) {
  static_assert(std::is_default_constructible_v<Result>, "the result travels through a completion handler");
  auto initiate = [&threads](auto handler, Fn work) {
    boost::asio::post(threads, [handler = std::move(handler), work = std::move(work)]() mutable {
      std::exception_ptr failure;
      Result result{};
      try {
        result = work();
      } catch (...) {
        failure = std::current_exception();
      }
      auto executor = boost::asio::get_associated_executor(handler);
      boost::asio::post(executor, [handler = std::move(handler), failure, result = std::move(result)]() mutable {
        handler(failure, std::move(result));
      });
    });
  };
  co_return co_await boost::asio::async_initiate<decltype(boost::asio::use_awaitable), void(std::exception_ptr, Result)>(
      initiate, boost::asio::use_awaitable, std::move(fn));
}

}  // namespace detail

template <class Work>
auto Pool::run(Work work, std::chrono::milliseconds wait, Share share, std::string user)
    -> boost::asio::awaitable<std::optional<std::invoke_result_t<Work&, Connection&>>> {
  auto taken = co_await lease(wait, share, std::move(user));
  if (!taken) co_return std::nullopt;
  Connection* conn = &**taken;
  auto on_connection = [conn, &work] { return work(*conn); };
  auto result = co_await detail::on_threads(threads(), on_connection);
  co_return std::optional(std::move(result));
}

}  // namespace quorl::cloud::db
