/*
 * Picks a content type by weighing the requested path against the body's leading bytes. An svg
 * extension settles the matter first, then a known signature, then a short list of extensions,
 * with HTML as the last resort. Signatures are tried in table order and the first match wins.
 */
#include "core/content_type.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "lib/text_rules.h"

namespace quorl::shell {
namespace {

struct Signature {
  std::size_t offset;
  std::string_view magic;
  const char* type;
};

// The explicit length keeps NUL bytes: measured as a C string, "\0\0\1\0" would be empty and so
// match every body.
constexpr std::string_view bytes_of(const char* s, std::size_t n) { return {s, n}; }

const std::array kSignatures = {
    Signature{0, bytes_of("\x89PNG\r\n\x1a\n", 8), "image/png"},
    Signature{0, bytes_of("\xff\xd8\xff", 3), "image/jpeg"},
    Signature{0, bytes_of("GIF87a", 6), "image/gif"},
    Signature{0, bytes_of("GIF89a", 6), "image/gif"},
    Signature{8, bytes_of("WEBP", 4), "image/webp"},
    Signature{0, bytes_of("\0\0\1\0", 4), "image/vnd.microsoft.icon"},
    Signature{0, bytes_of("wOFF", 4), "font/woff"},
    Signature{0, bytes_of("wOF2", 4), "font/woff2"},
    Signature{0, bytes_of("\0\1\0\0\0", 5), "font/ttf"},
    Signature{0, bytes_of("OTTO", 4), "font/otf"},
    Signature{0, bytes_of("\0asm", 4), "application/wasm"},
    Signature{0, bytes_of("%PDF-", 5), "application/pdf"},
    Signature{0, bytes_of("PK\3\4", 4), "application/zip"},
};

// Only the last path segment counts, so "/v1.2/app" has no extension, while "/a/Main.CSS" gives
// "css".
std::string lower_extension(std::string_view path) {
  const auto slash = path.find_last_of('/');
  const auto name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const auto dot = name.find_last_of('.');
  if (dot == std::string_view::npos) return {};
  return ascii_lower(name.substr(dot + 1));
}

}  // namespace

std::optional<std::string> sniff_content_type(const Bytes& body) {
  for (const auto& signature : kSignatures) {
    // Keeps the comparison inside the body: the WEBP entry, 4 bytes at offset 8, needs at least
    // 12.
    if (body.size() < signature.offset + signature.magic.size()) continue;
    if (std::memcmp(body.data() + signature.offset, signature.magic.data(),
                    signature.magic.size()) == 0)
      return std::string(signature.type);
  }
  return std::nullopt;
}

std::string content_type_for(std::string_view request_path, const Bytes& body) {
  const std::string ext = lower_extension(request_path);
  if (ext == "svg") return "image/svg+xml";
  // Bytes outrank the name: a PNG body requested as "x.css" is still image/png.
  if (auto sniffed = sniff_content_type(body)) return *sniffed;
  if (ext == "css") return "text/css";
  if (ext == "html") return "text/html";
  if (ext == "js" || ext == "mjs") return "text/javascript";
  if (ext == "json") return "application/json";
  if (ext == "txt") return "text/plain";
  if (ext == "ico") return "image/vnd.microsoft.icon";
  // Reached by client routes such as "/settings", and by any unlisted extension whose body has no
  // known signature.
  return "text/html";
}

}  // namespace quorl::shell
