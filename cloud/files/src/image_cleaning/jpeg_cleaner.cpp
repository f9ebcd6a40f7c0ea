#include "jpeg_cleaner.h"

#include <cstdint>

#include "exif_orientation.h"
#include "image_bytes.h"

namespace quorl::cloud::files {
namespace {

using image_bytes::be16;
using image_bytes::byte_at;

// Marker codes (the byte after 0xFF).
constexpr std::uint8_t kStartOfImage = 0xd8;
constexpr std::uint8_t kEndOfImage = 0xd9;
constexpr std::uint8_t kStartOfScan = 0xda;
constexpr std::uint8_t kQuantTables = 0xdb;
constexpr std::uint8_t kHuffmanTables = 0xc4;
constexpr std::uint8_t kArithmeticConditioning = 0xcc;
constexpr std::uint8_t kRestartInterval = 0xdd;
constexpr std::uint8_t kApp0 = 0xe0;
constexpr std::uint8_t kApp1 = 0xe1;
constexpr std::uint8_t kApp2 = 0xe2;
constexpr std::uint8_t kApp14 = 0xee;
constexpr std::uint8_t kApp15 = 0xef;
constexpr std::uint8_t kComment = 0xfe;

constexpr std::string_view kJfif("JFIF\0", 5);
constexpr std::string_view kExif("Exif\0\0", 6);
constexpr std::string_view kIccProfile("ICC_PROFILE\0", 12);
constexpr std::string_view kAdobe("Adobe", 5);
constexpr std::size_t kAdobeLength = 12;

// Start-of-frame markers of the non-hierarchical processes a decoder may meet (0xc4, 0xc8 and
// 0xcc share the range but are other things).
bool is_frame(std::uint8_t marker) {
  return marker >= 0xc0 && marker <= 0xcf && marker != kHuffmanTables && marker != 0xc8 && marker != kArithmeticConditioning;
}

void append_segment(std::string& out, std::uint8_t marker, std::string_view data) {
  out += '\xff';
  out += static_cast<char>(marker);
  image_bytes::append_be16(out, static_cast<std::uint32_t>(data.size() + 2));
  out.append(data);
}

// Quantization tables: each a precision and id byte, then 64 values of 8 or 16 bits.
bool valid_quant_tables(std::string_view data) {
  for (std::size_t at = 0; at < data.size();) {
    const std::uint8_t precision = byte_at(data, at) >> 4;
    const std::uint8_t id = byte_at(data, at) & 15;
    if (precision > 1 || id > 3) return false;
    at += 1 + (precision ? 128 : 64);
    if (at > data.size()) return false;
  }
  return !data.empty();
}

// Huffman tables: each a class and id byte, 16 counts, then as many symbols as the counts add up to.
bool valid_huffman_tables(std::string_view data) {
  for (std::size_t at = 0; at < data.size();) {
    if (data.size() - at < 17 || byte_at(data, at) >> 4 > 1 || (byte_at(data, at) & 15) > 3) return false;
    std::size_t symbols = 0;
    for (std::size_t i = 1; i <= 16; ++i) symbols += byte_at(data, at + i);
    if (symbols > 256) return false;
    at += 17 + symbols;
    if (at > data.size()) return false;
  }
  return !data.empty();
}

// Arithmetic conditioning: pairs of a class and id byte and a value.
bool valid_conditioning(std::string_view data) {
  if (data.empty() || data.size() % 2 != 0) return false;
  for (std::size_t at = 0; at < data.size(); at += 2) {
    if (byte_at(data, at) >> 4 > 1 || (byte_at(data, at) & 15) > 3) return false;
  }
  return true;
}

// The end of a scan's entropy-coded data: the first marker that is neither a stuffed zero nor a
// restart. Nothing when the file ends first.
std::optional<std::size_t> end_of_scan_data(std::string_view bytes, std::size_t at) {
  for (; at + 1 < bytes.size(); ++at) {
    if (byte_at(bytes, at) != 0xff) continue;
    const std::uint8_t next = byte_at(bytes, at + 1);
    if (next == 0x00 || (next >= 0xd0 && next <= 0xd7)) {
      ++at;
      continue;
    }
    return at;  // a marker, or the fill bytes before one
  }
  return std::nullopt;
}

CleanResult refused(ImageProblem problem) { return {std::nullopt, problem}; }

}  // namespace

CleanResult clean_jpeg(std::string_view bytes) {
  if (bytes.size() < 3 || byte_at(bytes, 0) != 0xff || byte_at(bytes, 1) != kStartOfImage || byte_at(bytes, 2) != 0xff) {
    return refused(ImageProblem::not_png_or_jpeg);
  }
  std::string body;  // the kept segments, in their order
  std::string jfif;  // the JFIF header's fields without its thumbnail
  int orientation = 1;
  bool seen_exif = false, seen_frame = false, seen_scan = false;
  std::uint32_t width = 0, height = 0;

  std::size_t at = 2;
  for (;;) {
    if (at >= bytes.size() || byte_at(bytes, at) != 0xff) return refused(ImageProblem::damaged);
    while (at < bytes.size() && byte_at(bytes, at) == 0xff) ++at;  // fill bytes
    if (at >= bytes.size()) return refused(ImageProblem::damaged);
    const std::uint8_t marker = byte_at(bytes, at++);
    if (marker == kEndOfImage) break;  // anything after the image is left out
    // Standalone markers (restarts outside a scan, a second start) and reserved codes never
    // belong here.
    if (marker == 0x00 || marker == 0x01 || marker == kStartOfImage || (marker >= 0xd0 && marker <= 0xd7)) {
      return refused(ImageProblem::damaged);
    }
    if (bytes.size() - at < 2) return refused(ImageProblem::damaged);
    const std::uint32_t length = be16(bytes, at);
    if (length < 2 || bytes.size() - at < length) return refused(ImageProblem::damaged);
    const std::string_view data = bytes.substr(at + 2, length - 2);
    at += length;

    if (marker == kApp0) {
      // Version, density unit and density of the first JFIF header; its thumbnail goes.
      if (jfif.empty() && data.size() >= 14 && data.substr(0, kJfif.size()) == kJfif) {
        jfif.assign(data.substr(0, 12));
        jfif.append(2, '\0');
      }
    } else if (marker == kApp1) {
      if (!seen_exif && data.substr(0, kExif.size()) == kExif) {
        orientation = exif_orientation(data.substr(kExif.size())).value_or(1);
        seen_exif = true;
      }
    } else if (marker == kApp2) {
      if (data.substr(0, kIccProfile.size()) == kIccProfile) append_segment(body, marker, data);
    } else if (marker == kApp14) {
      if (data.size() == kAdobeLength && data.substr(0, kAdobe.size()) == kAdobe) append_segment(body, marker, data);
    } else if ((marker >= kApp0 && marker <= kApp15) || marker == kComment) {
      // Other application data and comments: metadata, left out.
    } else if (marker == kQuantTables) {
      if (!valid_quant_tables(data)) return refused(ImageProblem::damaged);
      append_segment(body, marker, data);
    } else if (marker == kHuffmanTables) {
      if (!valid_huffman_tables(data)) return refused(ImageProblem::damaged);
      append_segment(body, marker, data);
    } else if (marker == kRestartInterval) {
      if (data.size() != 2) return refused(ImageProblem::damaged);
      append_segment(body, marker, data);
    } else if (marker == kArithmeticConditioning) {
      if (!valid_conditioning(data)) return refused(ImageProblem::damaged);
      append_segment(body, marker, data);
    } else if (is_frame(marker)) {
      if (seen_frame || data.size() < 6) return refused(ImageProblem::damaged);
      const std::uint32_t components = byte_at(data, 5);
      if (components == 0 || components > 4 || data.size() != 6 + 3 * components) return refused(ImageProblem::damaged);
      height = be16(data, 1);
      width = be16(data, 3);
      if (!plausible_image_size(width, height)) return refused(ImageProblem::absurd_size);
      seen_frame = true;
      append_segment(body, marker, data);
    } else if (marker == kStartOfScan) {
      if (!seen_frame || data.empty()) return refused(ImageProblem::damaged);
      const std::uint32_t components = byte_at(data, 0);
      if (components == 0 || components > 4 || data.size() != 4 + 2 * components) return refused(ImageProblem::damaged);
      const auto end = end_of_scan_data(bytes, at);
      if (!end) return refused(ImageProblem::damaged);
      append_segment(body, marker, data);
      body.append(bytes.substr(at, *end - at));
      at = *end;
      seen_scan = true;
    } else {
      // Hierarchical frames, a line count after the first scan, extensions: not for a photo.
      return refused(ImageProblem::damaged);
    }
  }
  if (!seen_scan) return refused(ImageProblem::damaged);

  CleanImage image;
  image.mime_type = "image/jpeg";
  image.bytes = "\xff\xd8";
  if (!jfif.empty()) append_segment(image.bytes, kApp0, jfif);
  if (orientation != 1) append_segment(image.bytes, kApp1, std::string(kExif) + orientation_only_exif(orientation));
  image.bytes += body;
  image.bytes += "\xff\xd9";
  const bool turned = orientation_swaps_sides(orientation);
  image.width_px = turned ? height : width;
  image.height_px = turned ? width : height;
  return {std::move(image), ImageProblem::not_png_or_jpeg};
}

}  // namespace quorl::cloud::files
