#pragma once

#include <string_view>

#include "product_image.h"

namespace quorl::cloud::files {

// A PNG file (signature already seen) with only the chunks that make up its picture: header,
// palette, image data and end, and those that say how its colours and transparency show.
CleanResult clean_png(std::string_view bytes);

}  // namespace quorl::cloud::files
