#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quorl::cloud::files {

// The largest product photo accepted, per side and in all. Browsers show far larger images, but a
// few kilobytes of PNG can claim billions of pixels and stall every device that shows them.
inline constexpr std::uint32_t kMaxImageSide = 16384;
inline constexpr std::uint64_t kMaxImagePixels = 50'000'000;

// A product photo ready to keep: the same pixels without anything else the file carried (text,
// EXIF, XMP, IPTC, comments, times, thumbnails, trailing bytes). Its colour profile, transparency
// and orientation stay, the orientation as a one-tag EXIF record, so the photo never turns.
struct CleanImage {
  std::string bytes;
  std::string mime_type;  // "image/png" or "image/jpeg"
  // As displayed: a photo taken sideways reports its upright size.
  std::uint32_t width_px = 0;
  std::uint32_t height_px = 0;
};

enum class ImageProblem {
  not_png_or_jpeg,  // neither signature
  damaged,          // a header or a segment that does not parse, or the file ends early
  absurd_size,      // zero, or over the limits above
};

struct CleanResult {
  std::optional<CleanImage> image;
  ImageProblem problem = ImageProblem::not_png_or_jpeg;  // when image is empty
};

CleanResult clean_product_image(std::string_view bytes);

// The limits above, for a stored size (before orientation).
bool plausible_image_size(std::uint32_t width, std::uint32_t height);

}  // namespace quorl::cloud::files
