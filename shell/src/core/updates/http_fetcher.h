// How the updater reaches the feed: one blocking HTTP(S) GET, body handed over as it arrives. The
// toolkit layer supplies it (libsoup on Linux); tests supply their own.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

namespace quorl::shell::updates {

class HttpFetcher {
 public:
  virtual ~HttpFetcher() = default;
  // Runs on a worker thread. `started` gets the announced length (if any) once the answer's head
  // is in; `chunk` gets the body piece by piece and may return false to stop. Empty on success,
  // else the failure: the transport's own text, or the status for an answer other than 200.
  virtual std::string fetch(const std::string& url, const std::function<void(std::optional<std::uint64_t>)>& started,
                            const std::function<bool(std::span<const std::uint8_t>)>& chunk) = 0;
};

}  // namespace quorl::shell::updates
