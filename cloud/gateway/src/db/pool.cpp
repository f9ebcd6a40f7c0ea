#include "db/pool.h"

#include <algorithm>
#include <atomic>
#include <deque>
#include <future>
#include <mutex>

#include <boost/asio/redirect_error.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/this_coro.hpp>

namespace quorl::cloud::db {

struct Pool::Waiter {
  enum : int { waiting, granted, expired };
  explicit Waiter(Share s) : share(s) {}
  Share share;
  std::atomic<int> state{waiting};
  std::unique_ptr<Connection> given;  // written under the pool's lock when granted
  std::function<void()> wake;         // called once granted, outside the lock

  bool claim(int to) {
    int from = waiting;
    return state.compare_exchange_strong(from, to);
  }
};

struct Pool::State {
  explicit State(int size) : threads(static_cast<std::size_t>(size)) {}
  std::mutex mutex;
  std::deque<std::unique_ptr<Connection>> idle;
  std::deque<std::shared_ptr<Waiter>> waiting;
  int anonymous_limit = 0;
  int anonymous_held = 0;
  boost::asio::thread_pool threads;

  bool may_take(Share share) const { return share == Share::signed_in || anonymous_held < anonymous_limit; }
  void count(Share share, int by) {
    if (share == Share::anonymous) anonymous_held += by;
  }
  // An idle connection for this share, counted as held; null when there is none or the share is full.
  std::unique_ptr<Connection> take_idle(Share share) {
    if (idle.empty() || !may_take(share)) return nullptr;
    auto conn = std::move(idle.front());
    idle.pop_front();
    count(share, 1);
    return conn;
  }
};

Pool::Lease::~Lease() {
  if (conn_) pool_->give_back(std::move(conn_), share_);
}

Pool::Pool(std::string conninfo, int size, int anonymous_limit)
    : conninfo_(std::move(conninfo)), state_(std::make_unique<State>(size)) {
  state_->anonymous_limit = std::clamp(anonymous_limit, 1, std::max(1, size));
  for (int i = 0; i < size; ++i) state_->idle.push_back(std::make_unique<Connection>(conninfo_));
}

Pool::~Pool() { state_->threads.join(); }

boost::asio::thread_pool& Pool::threads() { return state_->threads; }

void Pool::give_back(std::unique_ptr<Connection> conn, Share share) {
  std::shared_ptr<Waiter> next;
  {
    std::lock_guard lock(state_->mutex);
    state_->count(share, -1);
    // The longest waiter this connection may go to; those whose deadline passed drop out.
    for (auto it = state_->waiting.begin(); it != state_->waiting.end();) {
      Waiter& waiter = **it;
      if (waiter.state.load() == Waiter::expired) {
        it = state_->waiting.erase(it);
        continue;
      }
      if (!state_->may_take(waiter.share)) {
        ++it;
        continue;
      }
      if (waiter.claim(Waiter::granted)) {
        waiter.given = std::move(conn);
        state_->count(waiter.share, 1);
        next = std::move(*it);
        state_->waiting.erase(it);
        break;
      }
      it = state_->waiting.erase(it);
    }
    if (!next) state_->idle.push_back(std::move(conn));
  }
  if (next) next->wake();
}

Pool::Lease Pool::acquire() {
  std::shared_ptr<Waiter> waiter;
  std::future<void> granted;
  {
    std::lock_guard lock(state_->mutex);
    if (auto conn = state_->take_idle(Share::signed_in)) {
      conn->reset_if_broken();
      return Lease(*this, std::move(conn), Share::signed_in);
    }
    waiter = std::make_shared<Waiter>(Share::signed_in);
    auto promise = std::make_shared<std::promise<void>>();
    granted = promise->get_future();
    waiter->wake = [promise] { promise->set_value(); };
    state_->waiting.push_back(waiter);
  }
  granted.wait();
  std::unique_ptr<Connection> conn;
  {
    std::lock_guard lock(state_->mutex);
    conn = std::move(waiter->given);
  }
  conn->reset_if_broken();
  return Lease(*this, std::move(conn), Share::signed_in);
}

boost::asio::awaitable<std::optional<Pool::Lease>> Pool::lease(std::chrono::milliseconds wait, Share share) {
  std::unique_ptr<Connection> conn;
  std::shared_ptr<Waiter> waiter;
  const auto executor = co_await boost::asio::this_coro::executor;
  auto timer = std::make_shared<boost::asio::steady_timer>(executor);
  {
    std::lock_guard lock(state_->mutex);
    conn = state_->take_idle(share);
    if (!conn) {
      waiter = std::make_shared<Waiter>(share);
      // The timer doubles as the wake-up: cancelled on the coroutine's own thread.
      waiter->wake = [timer] { boost::asio::post(timer->get_executor(), [timer] { timer->cancel(); }); };
      state_->waiting.push_back(waiter);
    }
  }
  if (waiter) {
    timer->expires_after(wait);
    boost::system::error_code ignored;
    co_await timer->async_wait(boost::asio::redirect_error(boost::asio::use_awaitable, ignored));
    // Woken by the grant or by the deadline; if the deadline won, the queue forgets the waiter.
    if (waiter->claim(Waiter::expired)) co_return std::nullopt;
    std::lock_guard lock(state_->mutex);
    conn = std::move(waiter->given);
  }
  conn->reset_if_broken();
  co_return std::optional<Lease>(std::in_place, *this, std::move(conn), share);
}

}  // namespace quorl::cloud::db
