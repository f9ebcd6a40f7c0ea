/*
 * Picks the cleaner for an upload by its first byte, and holds the size rule for pictures.
 */
#include "product_image.h"

#include "jpeg_cleaner.h"
#include "png_cleaner.h"

namespace quorl::cloud::files {

bool plausible_image_size(std::uint32_t width, std::uint32_t height) {
  // 16384 by 3051 passes with 49,987,584 pixels; 16384 by 3052 does not.
  return width > 0 && height > 0 && width <= kMaxImageSide && height <= kMaxImageSide &&
         static_cast<std::uint64_t>(width) * height <= kMaxImagePixels;
}

CleanResult clean_product_image(std::string_view bytes) {
  if (bytes.substr(0, 1) == "\x89") return clean_png(bytes);
  if (bytes.substr(0, 1) == "\xff") return clean_jpeg(bytes);
  return {std::nullopt, ImageProblem::not_png_or_jpeg};
}

}  // namespace quorl::cloud::files
