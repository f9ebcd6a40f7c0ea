/*
 * Builds and reads minisign's text files by joining fixed-size binary fields and encoding the
 * result as Base64. A key comes from generate_key() or from a parsed secret-key file, and both
 * give the same structure, which the writers and the signer take unchanged. The key id is copied
 * into every file, so a signature can be matched to its public key. Signing hashes the package in
 * pieces, signs the hash, and then signs that signature together with the trusted comment.
 */
#include "minisign_signing.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

#include "core/updates/minisign.h"

namespace quorl::update_feed {
namespace {

// The length macro counts the terminating zero, which the encoder also writes, so the buffer needs
// that room before it is cut. For 42 bytes it gives 57, leaving 56 characters.
std::string base64(const void* data, std::size_t size) {
  std::string out(sodium_base64_ENCODED_LEN(size, sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(out.data(), out.size(), static_cast<const unsigned char*>(data), size, sodium_base64_VARIANT_ORIGINAL);
  out.resize(out.size() - 1);  // the terminating zero
  return out;
}

std::string key_id_hex(const SigningKey& key) {
  // Shown most significant byte first, as minisign does.
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  // The id is stored lowest byte first, so the bytes 01 02 03 04 05 06 07 08 are shown as
  // 0807060504030201.
  for (int i = 7; i >= 0; --i) {
    out.push_back(kHex[key.key_id[i] >> 4]);
    out.push_back(kHex[key.key_id[i] & 15]);
  }
  return out;
}

// Joins raw fields with explicit sizes, so zero bytes inside a field are kept and the terminator
// of a literal is left out.
std::string bytes_of(std::initializer_list<std::pair<const void*, std::size_t>> parts) {
  std::string out;
  for (auto [data, size] : parts) out.append(static_cast<const char*>(data), size);
  return out;
}

}  // namespace

SigningKey generate_key() {
  // A repeated call returns 1, which is fine; only a negative result is a failure. It must come
  // before the random bytes and the key pair.
  if (sodium_init() < 0) throw std::runtime_error("the cryptography library could not start");
  SigningKey key;
  randombytes_buf(key.key_id.data(), key.key_id.size());
  crypto_sign_keypair(key.public_key.data(), key.secret_key.data());
  return key;
}

std::string public_key_file(const SigningKey& key) {
  // 2 + 8 + 32 = 42 bytes, hence 56 Base64 characters on the second line.
  const auto line = bytes_of({{"Ed", 2}, {key.key_id.data(), 8}, {key.public_key.data(), key.public_key.size()}});
  return "untrusted comment: minisign public key " + key_id_hex(key) + "\n" + base64(line.data(), line.size()) + "\n";
}

// Encodes the whole file text again, comment line and newlines included, so the key inside is
// Base64 twice over.
std::string public_key_setting(const SigningKey& key) {
  const auto file = public_key_file(key);
  return base64(file.data(), file.size());
}

// algorithm "Ed", no key derivation ("\0\0"), checksum "B2", salt, ops and memory limits (all
// unused without a password), key id, secret key, then BLAKE2b-256 of algorithm, id and key.
std::string secret_key_file(const SigningKey& key) {
  std::array<std::uint8_t, 32> checksum{};
  const auto summed = bytes_of({{"Ed", 2}, {key.key_id.data(), 8}, {key.secret_key.data(), key.secret_key.size()}});
  crypto_generichash(checksum.data(), checksum.size(), reinterpret_cast<const unsigned char*>(summed.data()), summed.size(),
                     nullptr, 0);
  const std::string zeros(32 + 8 + 8, '\0');
  const auto blob = bytes_of({{"Ed", 2}, {"\0\0", 2}, {"B2", 2}, {zeros.data(), zeros.size()}, {key.key_id.data(), 8},
                              {key.secret_key.data(), key.secret_key.size()}, {checksum.data(), checksum.size()}});
  return "untrusted comment: minisign encrypted secret key\n" + base64(blob.data(), blob.size()) + "\n";
}

// Skips the comment line whatever it says and gives nothing when the rest does not decode or does
// not have the exact size and header of a key without a password.
std::optional<SigningKey> parse_secret_key_file(const std::string& text) {
  const auto newline = text.find('\n');
  if (newline == std::string::npos) return std::nullopt;
  auto line = text.substr(newline + 1);
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
  auto blob = shell::updates::base64_decode(line);
  constexpr std::size_t kSize = 2 + 2 + 2 + 32 + 8 + 8 + 8 + crypto_sign_SECRETKEYBYTES + 32;
  // The explicit length 6 is needed because the header contains two zero bytes, at which a plain
  // literal would end.
  if (!blob || blob->size() != kSize || blob->compare(0, 6, std::string("Ed\0\0B2", 6)) != 0) return std::nullopt;
  SigningKey key;
  // The id follows the 6 header bytes and 48 bytes of salt and limits, so it starts at 54; the
  // secret key follows at 62.
  std::memcpy(key.key_id.data(), blob->data() + 54, 8);
  std::memcpy(key.secret_key.data(), blob->data() + 62, key.secret_key.size());
  // The file has no field for the public key, so it is derived from the secret one.
  crypto_sign_ed25519_sk_to_pk(key.public_key.data(), key.secret_key.data());
  return key;
}

std::string sign_file(const SigningKey& key, const std::filesystem::path& file, const std::string& trusted_comment) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  shell::updates::FileHasher hasher;
  std::vector<char> chunk(1 << 20);
  while (in) {
    in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    // The last read is usually short, so only the bytes really read are hashed. A file of 2.5 MiB
    // gives pieces of 1, 1 and 0.5 MiB.
    hasher.update(std::span(reinterpret_cast<const std::uint8_t*>(chunk.data()), static_cast<std::size_t>(in.gcount())));
  }
  const auto hash = hasher.finish();
  std::array<std::uint8_t, crypto_sign_BYTES> signature{};
  crypto_sign_detached(signature.data(), nullptr, hash.data(), hash.size(), key.secret_key.data());
  // Signing the comment together with the file's signature binds the two: neither can be exchanged
  // without breaking the second signature.
  const auto comment_message = bytes_of({{signature.data(), signature.size()}, {trusted_comment.data(), trusted_comment.size()}});
  std::array<std::uint8_t, crypto_sign_BYTES> comment_signature{};
  crypto_sign_detached(comment_signature.data(), nullptr, reinterpret_cast<const unsigned char*>(comment_message.data()),
                       comment_message.size(), key.secret_key.data());
  // "ED" marks a signature over the hash of the file, while the key files keep "Ed".
  const auto line = bytes_of({{"ED", 2}, {key.key_id.data(), 8}, {signature.data(), signature.size()}});
  return "untrusted comment: signature from the Quorl update feed\n" + base64(line.data(), line.size()) + "\n" +
         "trusted comment: " + trusted_comment + "\n" + base64(comment_signature.data(), comment_signature.size()) + "\n";
}

}  // namespace quorl::update_feed
