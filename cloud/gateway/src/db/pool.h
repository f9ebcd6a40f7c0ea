#pragma once

#include <atomic>
#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>  // before Asio 1.74's awaitable.hpp, which needs it

#include <boost/asio/awaitable.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>

#include "db/connection.h"

namespace quorl::cloud::db {

// Whose work it is. Anonymous callers may hold only part of the pool, so however many anonymous
// requests arrive, signed-in users still find connections.
enum class Share { signed_in, anonymous };

// A fixed set of connections, each driven by a thread of its own. Work waits in one queue until a
// connection is free; request handlers wait for it without holding their I/O thread, and give up
// when their deadline passes first.
class Pool {
 public:
  Pool(std::string conninfo, int size, int anonymous_limit);
  Pool(std::string conninfo, int size) : Pool(std::move(conninfo), size, size) {}
  ~Pool();
  Pool(const Pool&) = delete;
  Pool& operator=(const Pool&) = delete;

  // A connection lent to the calling thread until the lease ends. Waits as long as it takes, so
  // only for threads that may block (start-up, the change listener), never for an I/O thread.
  class Lease {
   public:
    struct Handover;
    Lease(Connection& conn, std::shared_ptr<Handover> handover) : conn_(&conn), handover_(std::move(handover)) {}
    Lease(Lease&& other) noexcept = default;
    Lease& operator=(Lease&&) = delete;
    ~Lease();
    Connection& operator*() { return *conn_; }
    Connection* operator->() { return conn_; }

   private:
    Connection* conn_;
    std::shared_ptr<Handover> handover_;
  };
  Lease acquire();

  // Runs `work` with a connection on one of the pool's threads and resumes the awaiting coroutine
  // with its result, or with nullopt when no connection came free within `wait` (the work then
  // never runs). The awaiting coroutine must run on a single-threaded executor: the wake-up is
  // posted there. What `work` throws is thrown to the awaiting coroutine.
  template <class Work>
  auto run(Work work, std::chrono::milliseconds wait, Share share = Share::signed_in)
      -> boost::asio::awaitable<std::optional<std::invoke_result_t<Work&, Connection&>>>;

  const std::string& conninfo() const { return conninfo_; }
  int size() const { return size_; }

 private:
  enum class JobState : int { queued, running, done, expired };
  struct Job {
    Job(Share s, std::function<void(Connection&)> w) : share(s), work(std::move(w)) {}
    Share share;
    std::function<void(Connection&)> work;
    std::function<void()> done;  // called after the state became done
    std::atomic<JobState> state{JobState::queued};
    bool claim(JobState from, JobState to) { return state.compare_exchange_strong(from, to); }
  };
  struct State;

  void submit(std::shared_ptr<Job> job);
  void serve(std::unique_ptr<Connection> conn);

  std::string conninfo_;
  int size_;
  std::unique_ptr<State> state_;
};

template <class Work>
auto Pool::run(Work work, std::chrono::milliseconds wait, Share share)
    -> boost::asio::awaitable<std::optional<std::invoke_result_t<Work&, Connection&>>> {
  using Result = std::invoke_result_t<Work&, Connection&>;
  struct Waiting {
    explicit Waiting(const boost::asio::any_io_executor& executor) : timer(executor) {}
    boost::asio::steady_timer timer;
    std::optional<Result> result;
    std::exception_ptr failure;
  };
  const auto executor = co_await boost::asio::this_coro::executor;
  auto waiting = std::make_shared<Waiting>(executor);
  waiting->timer.expires_after(wait);
  auto job = std::make_shared<Job>(share, [waiting, work = std::move(work)](Connection& conn) mutable {
    try {
      waiting->result.emplace(work(conn));
    } catch (...) {
      waiting->failure = std::current_exception();
    }
  });
  // Once the job is done the worker wakes the coroutine on its own thread; the timer doubles as
  // that signal.
  job->done = [waiting] { boost::asio::post(waiting->timer.get_executor(), [waiting] { waiting->timer.cancel(); }); };
  submit(job);
  for (;;) {
    boost::system::error_code ignored;
    co_await waiting->timer.async_wait(boost::asio::redirect_error(boost::asio::use_awaitable, ignored));
    if (job->state.load() == JobState::done) break;
    if (job->claim(JobState::queued, JobState::expired)) co_return std::nullopt;
    // Running: it finishes whatever the deadline says, and its wake-up cancels this wait.
    waiting->timer.expires_at(std::chrono::steady_clock::time_point::max());
  }
  if (waiting->failure) std::rethrow_exception(waiting->failure);
  co_return std::move(waiting->result);
}

}  // namespace quorl::cloud::db
