// The signing side of minisign, for the local update feed and the tests: a key pair, its files,
// and the signature file of a package (prehashed, with a trusted comment).
#pragma once

#include <sodium.h>

#include <array>
#include <filesystem>
#include <optional>
#include <string>

namespace quorl::update_feed {

struct SigningKey {
  std::array<std::uint8_t, 8> key_id{};
  std::array<std::uint8_t, crypto_sign_PUBLICKEYBYTES> public_key{};
  std::array<std::uint8_t, crypto_sign_SECRETKEYBYTES> secret_key{};
};

SigningKey generate_key();

// The public-key file's text, and the build setting: the Base64 of that text (152 characters).
std::string public_key_file(const SigningKey& key);
std::string public_key_setting(const SigningKey& key);

// The secret-key file, unencrypted, in minisign's own layout (readable by `minisign -S`).
std::string secret_key_file(const SigningKey& key);
std::optional<SigningKey> parse_secret_key_file(const std::string& text);

// The signature file of the bytes at `file`, with the given trusted comment.
std::string sign_file(const SigningKey& key, const std::filesystem::path& file, const std::string& trusted_comment);

}  // namespace quorl::update_feed
