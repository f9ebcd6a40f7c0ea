/*
 * Keeps the set of accepted tokens as SHA-256 digests and tells whether a presented token belongs
 * to it. replace() parses hex text into a new list and swaps it in under an exclusive lock;
 * contains_token() hashes the token and compares it under a shared lock, so lookups can run side
 * by side.
 */
#include "token_digests.h"

#include <openssl/evp.h>
#include <openssl/sha.h>

#include <memory>
#include <mutex>

#include "lib/text_rules.h"
#include "relay_constants.h"

namespace quorl::relay {
namespace {

using shell::hex_value;

// Compares all 32 bytes without an early exit.
bool digests_equal(const Digest& a, const Digest& b) {
  std::uint8_t difference = 0;
  // Differing bits pile up in one byte, which stays 0 only if all bytes match.
  for (std::size_t i = 0; i < a.size(); ++i)
    difference |= static_cast<std::uint8_t>(a[i] ^ b[i]);
  return difference == 0;
}

}  // namespace

// The one-shot SHA256() looks the algorithm up and allocates a context on every call; each agent
// request hashes its token, so the algorithm is fetched once and each thread keeps a context.
Digest sha256(std::string_view bytes) {
  static EVP_MD* const algorithm = EVP_MD_fetch(nullptr, "SHA256", nullptr);
  // A context holds the state of one running hash, so threads must not share it. The init call
  // below resets it for each use.
  thread_local const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(
      EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  Digest out{};
  unsigned int length = 0;
  const bool hashed = algorithm && context &&
                      EVP_DigestInit_ex2(context.get(), algorithm, nullptr) == 1 &&
                      EVP_DigestUpdate(context.get(), bytes.data(), bytes.size()) == 1 &&
                      EVP_DigestFinal_ex(context.get(), out.data(), &length) == 1 &&
                      length == out.size();
  // If any step above failed, the one-shot call computes the digest instead.
  if (!hashed)
    SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), out.data());
  return out;
}

std::string digest_to_hex(const Digest& digest) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(64);
  for (auto byte : digest) {
    // High half first: byte 0xAF gives "af".
    out.push_back(kHex[byte >> 4]);
    out.push_back(kHex[byte & 0x0F]);
  }
  return out;
}

std::optional<Digest> parse_digest_hex(std::string_view text) {
  if (text.size() != 64)
    return std::nullopt;
  Digest out{};
  for (std::size_t i = 0; i < out.size(); ++i) {
    const int high = hex_value(text[2 * i]);
    const int low = hex_value(text[2 * i + 1]);
    if (high < 0 || low < 0)
      return std::nullopt;
    // The reverse of digest_to_hex(): "af" gives 10 * 16 + 15 = 175, and the largest pair gives
    // 255, which fits the byte.
    out[i] = static_cast<std::uint8_t>(high * 16 + low);
  }
  return out;
}

bool TokenDigestSet::replace(const std::vector<std::string>& hex_digests) {
  if (hex_digests.size() > kMaxTokenDigests)
    return false;
  std::vector<Digest> parsed;
  parsed.reserve(hex_digests.size());
  for (const auto& text : hex_digests) {
    auto digest = parse_digest_hex(text);
    // One bad entry rejects the whole list and leaves the current set as it was. An empty list is
    // accepted and then no token matches.
    if (!digest)
      return false;
    parsed.push_back(*digest);
  }
  std::unique_lock guard(lock_);
  // The old digests move into parsed and are freed after the lock is released.
  digests_.swap(parsed);
  return true;
}

bool TokenDigestSet::contains_token(std::string_view token) const {
  // Hashing is done before locking to keep the lock short.
  const Digest presented = sha256(token);
  std::shared_lock guard(lock_);
  bool found = false;
  for (const auto& stored : digests_)
    found |= digests_equal(stored, presented);
  return found;
}

}  // namespace quorl::relay
