// Handles the page holds on native objects (open files, update packages), by numeric id.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

namespace quorl::shell {

class Resource {
 public:
  virtual ~Resource() = default;
};

class ResourceTable {
 public:
  std::uint32_t add(std::shared_ptr<Resource> resource);
  std::shared_ptr<Resource> get(std::uint32_t id) const;
  // False when the id is unknown.
  bool close(std::uint32_t id);

 private:
  mutable std::mutex mutex_;
  std::uint32_t next_id_ = 1;
  std::map<std::uint32_t, std::shared_ptr<Resource>> resources_;
};

}  // namespace quorl::shell
