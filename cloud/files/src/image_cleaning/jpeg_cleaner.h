#pragma once

#include <string_view>

#include "product_image.h"

namespace quorl::cloud::files {

// A JPEG file (start already seen) with only the segments that make up its picture: tables,
// frame, scans, restart interval, and those that say how its colours show (ICC profile, the Adobe
// colour transform). The JFIF header keeps its density but loses its thumbnail.
CleanResult clean_jpeg(std::string_view bytes);

}  // namespace quorl::cloud::files
