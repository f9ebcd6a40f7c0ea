// The set of accepted bearer tokens, held only as SHA-256 digests.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <vector>

namespace quorl::relay {

using Digest = std::array<std::uint8_t, 32>;

Digest sha256(std::string_view bytes);

// The 64 lower-case hexadecimal characters of a digest, the form the front end sends.
std::string digest_to_hex(const Digest& digest);

// Parses 64 hexadecimal characters (either case) into a digest; nothing for any other text.
std::optional<Digest> parse_digest_hex(std::string_view text);

class TokenDigestSet {
 public:
  // Replaces the whole set; false, changing nothing, when there are too many entries or any entry
  // is not a digest. The new list is built before the lock is taken and swapped in without
  // throwing, so the stored set can never be left half-written.
  bool replace(const std::vector<std::string>& hex_digests);

  // True when the token's digest equals a stored one. Every stored digest is compared in full,
  // so the time taken says nothing about which digests are stored or where a match lies.
  bool contains_token(std::string_view token) const;

 private:
  mutable std::shared_mutex lock_;
  std::vector<Digest> digests_;
};

}  // namespace quorl::relay
