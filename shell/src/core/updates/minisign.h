// Minisign signatures of update packages: the public key of the build, the signature file the
// feed publishes beside each package, and the two checks (the package's prehashed signature and
// the signature over its trusted comment). Every failure text names the signature, so the page
// reports it as a refused signature.
#pragma once

#include <sodium.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace quorl::shell::updates {

using KeyId = std::array<std::uint8_t, 8>;

struct PublicKey {
  KeyId key_id{};
  std::array<std::uint8_t, crypto_sign_PUBLICKEYBYTES> key{};
};

struct SignatureFile {
  // "ED": Ed25519 over the BLAKE2b-512 hash of the file; the only form accepted.
  std::array<char, 2> algorithm{};
  KeyId key_id{};
  std::array<std::uint8_t, crypto_sign_BYTES> signature{};
  std::string trusted_comment;
  std::array<std::uint8_t, crypto_sign_BYTES> comment_signature{};
};

using FileHash = std::array<std::uint8_t, crypto_generichash_BYTES_MAX>;

template <typename T>
using Parsed = std::variant<T, std::string>;

// The Base64 text of a public-key file: a comment line, then "Ed", the key id and the key.
Parsed<PublicKey> parse_public_key(const std::string& base64_key_file);
// The text of a signature file (four lines: untrusted comment, signature, trusted comment, the
// comment's signature).
Parsed<SignatureFile> parse_signature_file(const std::string& text);

// BLAKE2b-512 of a stream of bytes, fed as they arrive.
class FileHasher {
 public:
  FileHasher();
  void update(std::span<const std::uint8_t> bytes);
  FileHash finish();

 private:
  crypto_generichash_state state_{};
};

// Empty when both signatures verify against the key; else why not.
std::string verify_signature(const PublicKey& key, const SignatureFile& signature, const FileHash& file_hash);
// Hashes the file and verifies it.
std::string verify_file(const PublicKey& key, const SignatureFile& signature, const std::filesystem::path& file);

// Standard Base64; nothing when the text is not Base64.
std::optional<std::string> base64_decode(std::string_view text);

}  // namespace quorl::shell::updates
