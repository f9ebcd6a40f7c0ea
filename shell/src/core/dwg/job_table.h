// `Jobs`: the DWG job table, from job id to the cancel flag shared with that job's conversion.
#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace quorl::shell::dwg {

using CancelFlag = std::shared_ptr<std::atomic<bool>>;

// 1 to 64 ASCII letters, digits or hyphens.
bool is_valid_job_id(std::string_view id);

class JobTable {
 public:
  // An early cancel is remembered only while the table holds fewer entries than this.
  static constexpr std::size_t kEarlyCancelLimit = 64;

  // The flag of the id's entry, made (unset) when there is none; null once the table is broken.
  CancelFlag register_job(const std::string& id);
  // Removes the id's entry; does nothing when the table is broken.
  void finish_job(const std::string& id);
  // Sets the flag of a running job, or remembers a cancel that arrived before its job.
  void cancel(std::string_view id);

  std::size_t size() const;
  bool is_broken() const;
  // What an operation that fails half-way does to the table; tests reach the broken state with it.
  void mark_broken();
  CancelFlag flag_of(const std::string& id) const;

 private:
  // An operation that failed half-way leaves the table unusable rather than inconsistent.
  template <typename Operation>
  auto guarded(Operation&& operation) -> decltype(operation());

  mutable std::mutex mutex_;
  bool broken_ = false;
  std::unordered_map<std::string, CancelFlag> flags_;
};

}  // namespace quorl::shell::dwg
