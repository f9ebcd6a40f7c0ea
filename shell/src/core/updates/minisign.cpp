/*
 * Turns minisign key and signature texts into fixed-size arrays and checks a package against them.
 * Both parsers cut a text into lines, decode the Base64 ones and test every decoded length before
 * copying bytes out; they return the parsed value or a reason. verify_file streams the package
 * through FileHasher and hands the finished hash to verify_signature, which checks the package's
 * signature first and then the one over the trusted comment. From the two verify functions an
 * empty string means success.
 */
#include "core/updates/minisign.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <vector>

namespace quorl::shell::updates {
namespace {

constexpr std::string_view kUntrustedPrefix = "untrusted comment:";
constexpr std::string_view kTrustedPrefix = "trusted comment: ";

// The lines of a text, without their line ends.
std::vector<std::string_view> lines_of(std::string_view text) {
  // The views point into the caller's text, so that text has to outlive the result.
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const auto end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    // Text after the last line end still counts as a line, while a closing line end adds no empty
    // one: "a\nb" and "a\nb\n" both give two lines.
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

// Copies exactly N bytes and doesn't look at the source length, so a caller must have checked the
// size before.
template <std::size_t N>
void copy_into(std::array<std::uint8_t, N>& out, std::string_view bytes) {
  std::memcpy(out.data(), bytes.data(), N);
}

}  // namespace

std::optional<std::string> base64_decode(std::string_view text) {
  // Decoded bytes are fewer than their Base64 characters, so the text's own size is room enough;
  // the result is cut to its real length afterwards.
  std::string out(text.size(), '\0');
  std::size_t length = 0;
  // With no characters to ignore and no end pointer the whole text must decode: a space or a
  // trailing line end makes it fail.
  if (sodium_base642bin(reinterpret_cast<unsigned char*>(out.data()), out.size(), text.data(), text.size(),
                        nullptr, &length, nullptr, sodium_base64_VARIANT_ORIGINAL) != 0)
    return std::nullopt;
  out.resize(length);
  return out;
}

Parsed<PublicKey> parse_public_key(const std::string& base64_key_file) {
  auto file = base64_decode(base64_key_file);
  if (!file) return std::string("the update public key is not Base64");
  const auto lines = lines_of(*file);
  if (lines.size() < 2 || !lines[0].starts_with(kUntrustedPrefix))
    return std::string("the update public key has no comment line");
  auto key = base64_decode(lines[1]);
  // 42 bytes: the two letters, the key id at 2 to 9 and the 32-byte key from 10 on. The letters
  // here are "Ed", while a signature line must carry "ED".
  if (!key || key->size() != 2 + 8 + crypto_sign_PUBLICKEYBYTES || key->compare(0, 2, "Ed") != 0)
    return std::string("the update public key line is not a minisign Ed25519 key");
  PublicKey out;
  copy_into(out.key_id, std::string_view(*key).substr(2, 8));
  copy_into(out.key, std::string_view(*key).substr(10));
  return out;
}

Parsed<SignatureFile> parse_signature_file(const std::string& text) {
  const auto lines = lines_of(text);
  if (lines.size() < 4 || !lines[0].starts_with(kUntrustedPrefix) || !lines[2].starts_with(kTrustedPrefix))
    return std::string("the update signature is missing or malformed");
  auto signature = base64_decode(lines[1]);
  auto comment_signature = base64_decode(lines[3]);
  // The signature line holds 74 bytes (2 + 8 + 64) and the comment's signature 64. The copies
  // below rely on these sizes.
  if (!signature || signature->size() != 2 + 8 + crypto_sign_BYTES || !comment_signature ||
      comment_signature->size() != crypto_sign_BYTES)
    return std::string("the update signature is missing or malformed");
  SignatureFile out;
  out.algorithm = {(*signature)[0], (*signature)[1]};
  // verify_signature checks against a hash of the file, so a signature made over the file's own
  // bytes could not match.
  if (out.algorithm != std::array<char, 2>{'E', 'D'})
    return std::string("the update signature does not use the prehashed minisign algorithm");
  copy_into(out.key_id, std::string_view(*signature).substr(2, 8));
  copy_into(out.signature, std::string_view(*signature).substr(10));
  // The prefix, its trailing space included, is not part of what was signed, so it has to come off
  // here.
  out.trusted_comment = std::string(lines[2].substr(kTrustedPrefix.size()));
  copy_into(out.comment_signature, *comment_signature);
  return out;
}

// No key is used, and the output length given here must equal the one finish() asks for; both are
// 64 bytes.
FileHasher::FileHasher() { crypto_generichash_init(&state_, nullptr, 0, crypto_generichash_BYTES_MAX); }

void FileHasher::update(std::span<const std::uint8_t> bytes) {
  crypto_generichash_update(&state_, bytes.data(), bytes.size());
}

// Ends the hash, so it is called once, after the last update().
FileHash FileHasher::finish() {
  FileHash out{};
  crypto_generichash_final(&state_, out.data(), out.size());
  return out;
}

std::string verify_signature(const PublicKey& key, const SignatureFile& signature, const FileHash& file_hash) {
  if (signature.key_id != key.key_id) return "the update signature was made with another key";
  if (crypto_sign_verify_detached(signature.signature.data(), file_hash.data(), file_hash.size(), key.key.data()) != 0)
    return "the update signature does not match the package";
  // The trusted comment is signed together with the package's signature, so neither can be
  // swapped for another package's.
  std::vector<std::uint8_t> signed_comment(signature.signature.begin(), signature.signature.end());
  // The signed message is the 64 signature bytes followed directly by the comment text: a 20-byte
  // comment gives 84 bytes.
  signed_comment.insert(signed_comment.end(), signature.trusted_comment.begin(), signature.trusted_comment.end());
  if (crypto_sign_verify_detached(signature.comment_signature.data(), signed_comment.data(), signed_comment.size(),
                                  key.key.data()) != 0)
    return "the signature of the update's trusted comment does not verify";
  return {};
}

std::string verify_file(const PublicKey& key, const SignatureFile& signature, const std::filesystem::path& file) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return "cannot read the update package to verify its signature: " + std::string(std::strerror(errno));
  FileHasher hasher;
  // Reading 1 MiB at a time keeps memory use the same whatever the package's size.
  std::vector<std::uint8_t> chunk(1 << 20);
  for (;;) {
    const auto n = ::read(fd, chunk.data(), chunk.size());
    // A signal interrupted the read before any bytes came, so the same read is tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // close() may overwrite errno, so the cause is saved first.
      const int error = errno;
      ::close(fd);
      return "cannot read the update package to verify its signature: " + std::string(std::strerror(error));
    }
    if (n == 0) break;
    hasher.update(std::span(chunk.data(), static_cast<std::size_t>(n)));
  }
  ::close(fd);
  return verify_signature(key, signature, hasher.finish());
}

}  // namespace quorl::shell::updates
