// HTTP(S) downloads for the updater through libsoup: the system's TLS and proxy settings apply.
#pragma once

#include "core/updates/http_fetcher.h"

namespace quorl::shell::gtk {

// A blocking GET on the calling thread, with a session of its own (libsoup sessions belong to
// the thread that uses them).
std::string fetch_with_soup(const std::string& url, const std::function<void(std::optional<std::uint64_t>)>& started,
                            const std::function<bool(std::span<const std::uint8_t>)>& chunk);

}  // namespace quorl::shell::gtk
