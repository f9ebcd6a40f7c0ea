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
  explicit Waiter(Claim c) : claim(std::move(c)) {}
  Claim claim;
  std::atomic<int> state{waiting};
  std::unique_ptr<Connection> given;  // written under the pool's lock when granted
  std::function<void()> wake;         // called once granted, outside the lock

  bool settle(int to) {
    int from = waiting;
    return state.compare_exchange_strong(from, to);
  }
};

struct Pool::State {
  State(int size, int anonymous_limit, int user_limit)
      : shares(std::clamp(anonymous_limit, 1, std::max(1, size)), std::clamp(user_limit, 1, std::max(1, size))),
        threads(static_cast<std::size_t>(size)) {}
  std::mutex mutex;
  std::deque<std::unique_ptr<Connection>> idle;
  std::deque<std::shared_ptr<Waiter>> waiting;
  PoolShares shares;
  boost::asio::thread_pool threads;

  // An idle connection for this claim, counted as held; null when there is none or its share is full.
  // The one given back last: its session has the statements prepared, the procedures compiled and
  // its memory in use, where one idle longer would pay for all of that again.
  std::unique_ptr<Connection> take_idle(const Claim& claim) {
    if (idle.empty() || !shares.may_take(claim)) return nullptr;
    auto conn = std::move(idle.back());
    idle.pop_back();
    shares.take(claim);
    return conn;
  }
};

Pool::Lease::~Lease() {
  if (conn_) pool_->give_back(std::move(conn_), claim_);
}

Pool::Pool(std::string conninfo, int size, int anonymous_limit, int user_limit)
    : conninfo_(std::move(conninfo)), state_(std::make_unique<State>(size, anonymous_limit, user_limit)) {
  for (int i = 0; i < size; ++i) state_->idle.push_back(std::make_unique<Connection>(conninfo_));
}

Pool::~Pool() { state_->threads.join(); }

boost::asio::thread_pool& Pool::threads() { return state_->threads; }

void Pool::give_back(std::unique_ptr<Connection> conn, const Claim& claim) {
  std::shared_ptr<Waiter> next;
  {
    std::lock_guard lock(state_->mutex);
    state_->shares.give_back(claim);
    auto& waiting = state_->waiting;
    for (;;) {
      // Those whose deadline passed drop out; of the rest, the one next in line takes it.
      std::erase_if(waiting, [](const auto& waiter) { return waiter->state.load() == Waiter::expired; });
      std::vector<const Claim*> claims;
      claims.reserve(waiting.size());
      for (const auto& waiter : waiting) claims.push_back(&waiter->claim);
      const auto chosen = state_->shares.next_in_line(claims);
      if (!chosen) break;
      auto candidate = waiting.begin() + static_cast<std::ptrdiff_t>(*chosen);
      Waiter& waiter = **candidate;
      if (waiter.settle(Waiter::granted)) {
        waiter.given = std::move(conn);
        state_->shares.take(waiter.claim);
        next = std::move(*candidate);
        waiting.erase(candidate);
        break;
      }
      waiting.erase(candidate);  // its deadline passed just now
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
    if (auto conn = state_->take_idle(Claim{})) {
      conn->reset_if_broken();
      return Lease(*this, std::move(conn), Claim{});
    }
    waiter = std::make_shared<Waiter>(Claim{});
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
  return Lease(*this, std::move(conn), Claim{});
}

boost::asio::awaitable<std::optional<Pool::Lease>> Pool::lease(std::chrono::milliseconds wait, Share share, std::string user) {
  Claim claim{share, share == Share::signed_in ? std::move(user) : std::string()};
  std::unique_ptr<Connection> conn;
  std::shared_ptr<Waiter> waiter;
  const auto executor = co_await boost::asio::this_coro::executor;
  auto timer = std::make_shared<boost::asio::steady_timer>(executor);
  {
    std::lock_guard lock(state_->mutex);
    conn = state_->take_idle(claim);
    if (!conn) {
      waiter = std::make_shared<Waiter>(claim);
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
    if (waiter->settle(Waiter::expired)) co_return std::nullopt;
    std::lock_guard lock(state_->mutex);
    conn = std::move(waiter->given);
  }
  conn->reset_if_broken();
  co_return std::optional<Lease>(std::in_place, *this, std::move(conn), std::move(claim));
}

}  // namespace quorl::cloud::db
