/*
 * Hands out ids counting up from 1 under one lock; get() returns a shared owner, so an object
 * already fetched survives close() until its last user lets go.
 */
#include "core/resource_table.h"

namespace quorl::shell {

std::uint32_t ResourceTable::add(std::shared_ptr<Resource> resource) {
  std::lock_guard lock(mutex_);
  const auto id = next_id_++;
  resources_.emplace(id, std::move(resource));
  return id;
}

std::shared_ptr<Resource> ResourceTable::get(std::uint32_t id) const {
  std::lock_guard lock(mutex_);
  auto it = resources_.find(id);
  return it == resources_.end() ? nullptr : it->second;
}

bool ResourceTable::close(std::uint32_t id) {
  std::lock_guard lock(mutex_);
  return resources_.erase(id) > 0;
}

}  // namespace quorl::shell
