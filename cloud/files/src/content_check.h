#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quorl::cloud::files {

// The largest logo kept, in bytes.
inline constexpr std::int64_t kMaxLogoBytes = 5 * 1024 * 1024;

// How many leading bytes the checks below need.
inline constexpr std::size_t kContentHeadBytes = 16;

// True when the bytes begin as an image of the declared type ("image/png" or "image/jpeg") does.
bool is_image_of_type(std::string_view head, std::string_view declared_type);

// True for the image types logos may have.
bool is_logo_type(std::string_view declared_type);

// The declared media type when it is a plain "type/subtype", else "application/octet-stream": the
// type is sent back as a header, so nothing else may pass.
std::string media_type_or_default(std::string_view declared);

// True when an uploaded drawing is a DWG file, by its bytes or its name.
bool is_dwg(std::string_view head, std::string_view original_name);

}  // namespace quorl::cloud::files
