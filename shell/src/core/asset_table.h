// The front end's production build, embedded at build time as Brotli-compressed entries keyed
// by "/" + the file's path in the build folder, and served to the web view from memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/invocation.h"

namespace quorl::shell {

struct AssetEntry {
  std::string_view path;
  const std::uint8_t* compressed;
  std::size_t compressed_size;
};

struct ServedAsset {
  std::string key;  // the entry that answered
  std::string content_type;
  // Response headers that this asset alone carries (the agent sandbox worker's own policy).
  std::map<std::string, std::string> headers;
  Bytes body;
  bool page_instead = false;  // no entry matched, so the page itself answered (a client route)
};

// The agent sandbox worker is built under this name and may reach nothing but its own scripts.
inline constexpr std::string_view kSandboxWorkerPath = "/assets/agent-sandbox-worker.js";
inline constexpr std::string_view kSandboxWorkerPolicy =
    "default-src 'none'; script-src 'self' 'wasm-unsafe-eval'";

// Brotli-decoded bytes, or nullopt when the data is corrupt.
std::optional<Bytes> brotli_decode(const std::uint8_t* data, std::size_t size);

class AssetTable {
 public:
  explicit AssetTable(std::span<const AssetEntry> entries);

  // nullopt: no entry answers the path (asset not found).
  std::optional<ServedAsset> serve(std::string_view request_path) const;
  // The key that would answer, in the lookup order: P, P.html, P/index.html, /index.html.
  std::optional<std::string> resolve_key(std::string_view request_path, bool* page_instead) const;
  bool contains(std::string_view key) const { return by_path_.contains(key) || generated_.contains(key); }
  // Answers KEY with BODY instead of the embedded entry (one the host writes at start-up).
  void answer_with(std::string key, Bytes body) { generated_[std::move(key)] = std::move(body); }
  std::size_t size() const { return by_path_.size(); }

 private:
  std::unordered_map<std::string_view, const AssetEntry*> by_path_;
  std::map<std::string, Bytes, std::less<>> generated_;
};

}  // namespace quorl::shell
