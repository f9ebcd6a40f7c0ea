#pragma once

#include <optional>
#include <string>
#include <string_view>

// The one piece of EXIF a cleaned photo keeps: its orientation, so that it shows upright.
namespace quorl::cloud::files {

// The orientation (1 to 8) tag of a TIFF-structured EXIF record's first directory, or nothing when
// the record does not parse or has none.
std::optional<int> exif_orientation(std::string_view tiff);

// A TIFF record that holds the orientation and nothing else.
std::string orientation_only_exif(int orientation);

// Orientations 5 to 8 turn the stored image a quarter: it shows with its sides swapped.
inline bool orientation_swaps_sides(int orientation) { return orientation >= 5 && orientation <= 8; }

}  // namespace quorl::cloud::files
