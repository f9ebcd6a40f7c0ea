#include "db/pool.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

namespace quorl::cloud::db {

struct Pool::State {
  std::mutex mutex;
  std::condition_variable changed;
  std::deque<std::shared_ptr<Job>> queue;
  int anonymous_limit = 0;
  int anonymous_running = 0;
  bool stopping = false;
  std::vector<std::thread> workers;

  // The first queued job this worker may take: expired ones are dropped on the way, and
  // anonymous work waits while anonymous callers already hold their share.
  std::shared_ptr<Job> take() {
    for (auto it = queue.begin(); it != queue.end();) {
      if ((*it)->state.load() == JobState::expired) {
        it = queue.erase(it);
        continue;
      }
      if ((*it)->share == Share::anonymous && anonymous_running >= anonymous_limit) {
        ++it;
        continue;
      }
      auto job = std::move(*it);
      queue.erase(it);
      return job;
    }
    return nullptr;
  }
};

struct Pool::Lease::Handover {
  std::promise<Connection*> lent;
  std::promise<void> returned;
};

Pool::Lease::~Lease() {
  if (handover_) handover_->returned.set_value();
}

Pool::Pool(std::string conninfo, int size, int anonymous_limit)
    : conninfo_(std::move(conninfo)), size_(size), state_(std::make_unique<State>()) {
  state_->anonymous_limit = std::clamp(anonymous_limit, 1, size);
  for (int i = 0; i < size; ++i) {
    state_->workers.emplace_back([this, conn = std::make_unique<Connection>(conninfo_)]() mutable {
      serve(std::move(conn));
    });
  }
}

Pool::~Pool() {
  {
    std::lock_guard lock(state_->mutex);
    state_->stopping = true;
  }
  state_->changed.notify_all();
  for (auto& worker : state_->workers) worker.join();
}

void Pool::submit(std::shared_ptr<Job> job) {
  {
    std::lock_guard lock(state_->mutex);
    state_->queue.push_back(std::move(job));
  }
  state_->changed.notify_one();
}

void Pool::serve(std::unique_ptr<Connection> conn) {
  for (;;) {
    std::shared_ptr<Job> job;
    {
      std::unique_lock lock(state_->mutex);
      state_->changed.wait(lock, [&] { return state_->stopping || (job = state_->take()) != nullptr; });
      if (!job) return;
      if (job->share == Share::anonymous) ++state_->anonymous_running;
    }
    if (job->claim(JobState::queued, JobState::running)) {
      conn->reset_if_broken();
      job->work(*conn);
      job->state.store(JobState::done);
      if (job->done) job->done();
    }
    if (job->share == Share::anonymous) {
      {
        std::lock_guard lock(state_->mutex);
        --state_->anonymous_running;
      }
      // Anonymous work held back by the share may go now.
      state_->changed.notify_all();
    }
  }
}

Pool::Lease Pool::acquire() {
  auto handover = std::make_shared<Lease::Handover>();
  auto lent = handover->lent.get_future();
  submit(std::make_shared<Job>(Share::signed_in, [handover](Connection& conn) {
    auto returned = handover->returned.get_future();
    handover->lent.set_value(&conn);
    returned.wait();
  }));
  return Lease(*lent.get(), handover);
}

}  // namespace quorl::cloud::db
