/*
 * Serves request paths from memory in two stages: the path is turned into a key some entry can
 * answer, then that key's bytes are fetched. Bodies the host registered come before embedded ones,
 * and an embedded body is decompressed anew on each request, as nothing is cached. The reply's key
 * is the entry that answered, while its content type follows the path that was asked for.
 */
#include "core/asset_table.h"

#include <brotli/decode.h>

#include "core/content_type.h"

namespace quorl::shell {

std::optional<Bytes> brotli_decode(const std::uint8_t* data, std::size_t size) {
  BrotliDecoderState* state = BrotliDecoderCreateInstance(nullptr, nullptr, nullptr);
  if (state == nullptr) return std::nullopt;
  Bytes out;
  out.reserve(size);
  std::uint8_t chunk[4096];
  const std::uint8_t* next_in = data;
  std::size_t available_in = size;
  BrotliDecoderResult result = BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT;
  // All input is handed over up front, so a request for more input means truncated data and ends
  // the loop just as an error does.
  while (result == BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT) {
    std::uint8_t* next_out = chunk;
    std::size_t available_out = sizeof chunk;
    result = BrotliDecoderDecompressStream(state, &available_in, &next_in, &available_out,
                                           &next_out, nullptr);
    out.insert(out.end(), chunk, next_out);
  }
  BrotliDecoderDestroyInstance(state);
  // Bytes left over after a complete stream also count as corrupt.
  if (result != BROTLI_DECODER_RESULT_SUCCESS || available_in != 0) return std::nullopt;
  return out;
}

AssetTable::AssetTable(std::span<const AssetEntry> entries) {
  // The map holds views and pointers into the caller's entries, which must outlive the table; for
  // a duplicate path the first entry stays.
  for (const auto& entry : entries) by_path_.emplace(entry.path, &entry);
}

std::optional<std::string> AssetTable::resolve_key(std::string_view request_path,
                                                   bool* page_instead) const {
  if (!request_path.empty() && request_path.front() == '/') request_path.remove_prefix(1);
  const std::string p = request_path.empty() ? std::string("index.html") : std::string(request_path);
  // "/docs" tries "/docs", "/docs.html" and "/docs/index.html" in turn, before the fallback page.
  for (std::string candidate : {"/" + p, "/" + p + ".html", "/" + p + "/index.html"}) {
    if (contains(candidate)) {
      if (page_instead) *page_instead = false;
      return candidate;
    }
  }
  if (contains("/index.html")) {
    if (page_instead) *page_instead = true;
    return std::string("/index.html");
  }
  return std::nullopt;
}

std::optional<ServedAsset> AssetTable::serve(std::string_view request_path) const {
  ServedAsset served;
  auto key = resolve_key(request_path, &served.page_instead);
  if (!key) return std::nullopt;
  std::optional<Bytes> body;
  if (auto generated = generated_.find(*key); generated != generated_.end()) {
    body = generated->second;
  } else {
    // at() cannot throw here: resolve_key found the key in one of the two maps, and generated_ has
    // just been ruled out.
    const AssetEntry* entry = by_path_.at(*key);
    body = brotli_decode(entry->compressed, entry->compressed_size);
  }
  if (!body) return std::nullopt;
  if (*key == kSandboxWorkerPath)
    served.headers.emplace("Content-Security-Policy", std::string(kSandboxWorkerPolicy));
  served.key = std::move(*key);
  served.body = std::move(*body);
  // The requested path decides, not the entry that answered: a route gets the page as HTML.
  served.content_type = content_type_for(request_path, served.body);
  return served;
}

}  // namespace quorl::shell
