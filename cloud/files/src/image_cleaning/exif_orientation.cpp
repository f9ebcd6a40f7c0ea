/*
 * Reads the orientation out of a TIFF record in either byte order, and writes a minimal big-endian
 * record that holds just that value. The cleaners call the first on a photo's own EXIF and the
 * second to replace it.
 */
#include "exif_orientation.h"

#include <cstdint>

#include "image_bytes.h"

namespace quorl::cloud::files {
namespace {

constexpr std::uint32_t kOrientationTag = 0x0112;
constexpr std::uint32_t kShortType = 3;

}  // namespace

std::optional<int> exif_orientation(std::string_view tiff) {
  if (tiff.size() < 8) return std::nullopt;
  // The explicit length keeps the zero byte, at which a plain literal would end.
  const bool big_endian = tiff.substr(0, 4) == std::string_view("MM\0*", 4);
  if (!big_endian && tiff.substr(0, 4) != std::string_view("II*\0", 4)) return std::nullopt;
  const auto u16 = [&](std::size_t at) -> std::uint32_t {
    if (big_endian) return image_bytes::be16(tiff, at);
    return static_cast<std::uint32_t>(image_bytes::byte_at(tiff, at)) | static_cast<std::uint32_t>(image_bytes::byte_at(tiff, at + 1)) << 8;
  };
  const auto u32 = [&](std::size_t at) -> std::uint32_t {
    return big_endian ? image_bytes::be32(tiff, at) : (u16(at) | u16(at + 2) << 16);
  };
  // Held in 64 bits, so adding to an offset near 2^32 cannot wrap past the bounds checks.
  const std::uint64_t directory = u32(4);
  if (directory + 2 > tiff.size()) return std::nullopt;
  const std::uint32_t entries = u16(directory);
  if (directory + 2 + entries * 12ull > tiff.size()) return std::nullopt;
  for (std::uint32_t i = 0; i < entries; ++i) {
    const std::size_t entry = directory + 2 + i * 12ull;
    if (u16(entry) != kOrientationTag) continue;
    if (u16(entry + 2) != kShortType || u32(entry + 4) != 1) return std::nullopt;
    // A short fills the first two bytes of the four-byte value field in both byte orders.
    const int value = static_cast<int>(u16(entry + 8));
    return value >= 1 && value <= 8 ? std::optional<int>(value) : std::nullopt;
  }
  return std::nullopt;
}

// Always 26 bytes. The caller passes 1 to 8; 6 is stored as 00 06 and padded with 00 00.
std::string orientation_only_exif(int orientation) {
  std::string tiff("MM\0*", 4);
  image_bytes::append_be32(tiff, 8);  // the first directory follows the header
  image_bytes::append_be16(tiff, 1);  // one entry
  image_bytes::append_be16(tiff, kOrientationTag);
  image_bytes::append_be16(tiff, kShortType);
  image_bytes::append_be32(tiff, 1);
  image_bytes::append_be16(tiff, static_cast<std::uint32_t>(orientation));
  image_bytes::append_be16(tiff, 0);
  image_bytes::append_be32(tiff, 0);  // no further directory
  return tiff;
}

}  // namespace quorl::cloud::files
