/*
 * Rebuilds a PNG from the chunks its picture needs. clean_png walks the input once, checks each
 * chunk's bounds, type and checksum, and collects the kept ones in body, while the header and the
 * orientation are held apart. Only when the walk has reached IEND without a refusal is the new
 * file put together, with fresh lengths and checksums. The compressed pixel data is copied, not
 * unpacked, so damage inside it goes unnoticed here as long as the checksum fits.
 */
#include "png_cleaner.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "exif_orientation.h"
#include "image_bytes.h"

namespace quorl::cloud::files {
namespace {

using image_bytes::be32;

constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);

// Ancillary chunks that change how the picture shows: transparency and colour. Every other
// ancillary chunk (text, times, EXIF, animation, private chunks) is left out.
constexpr std::array<std::string_view, 9> kKeptAncillary = {"tRNS", "gAMA", "cHRM", "sRGB", "iCCP",
                                                            "sBIT", "cICP", "mDCv", "cLLi"};

// The standard CRC-32 that PNG uses, one table step per byte. The table is built on the first
// call, and the language makes that initialization thread-safe.
std::uint32_t crc32(std::string_view bytes) {
  static const auto table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  std::uint32_t c = 0xffffffffu;
  for (const char b : bytes) c = table[(c ^ static_cast<std::uint8_t>(b)) & 0xff] ^ (c >> 8);
  return c ^ 0xffffffffu;
}

// The checksum covers type and data but not the length, which is why the position after the length
// is remembered. An empty IEND thus takes 12 bytes: 4 of length, 4 of type, 4 of checksum.
void append_chunk(std::string& out, std::string_view type, std::string_view data) {
  image_bytes::append_be32(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t typed_from = out.size();
  out.append(type);
  out.append(data);
  image_bytes::append_be32(out, crc32(std::string_view(out).substr(typed_from)));
}

bool valid_chunk_type(std::string_view type) {
  return std::all_of(type.begin(), type.end(), [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
}

// PNG marks a chunk as critical by a capital first letter. The type must not be empty; clean_png
// passes four checked letters.
bool critical(std::string_view type) { return type[0] >= 'A' && type[0] <= 'Z'; }

// Bit depths each colour type allows.
bool valid_depth(std::uint8_t colour_type, std::uint8_t depth) {
  switch (colour_type) {
    case 0: return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    case 3: return depth == 1 || depth == 2 || depth == 4 || depth == 8;
    case 2:
    case 4:
    case 6: return depth == 8 || depth == 16;
    default: return false;
  }
}

CleanResult refused(ImageProblem problem) { return {std::nullopt, problem}; }

}  // namespace

CleanResult clean_png(std::string_view bytes) {
  // Input shorter than the signature gives a shorter view and simply fails the comparison.
  if (bytes.substr(0, kSignature.size()) != kSignature) return refused(ImageProblem::not_png_or_jpeg);
  std::string body;  // every kept chunk after the header
  std::string header;
  std::uint32_t width = 0, height = 0;
  std::uint8_t colour_type = 0;
  int orientation = 1;
  bool seen_exif = false, seen_palette = false, seen_data = false, ended = false;

  std::size_t at = kSignature.size();
  while (!ended) {
    // Length, type and checksum take 12 bytes even in a chunk without data. The position never
    // passes the end, so the subtraction cannot wrap; input that stops before IEND is refused
    // here.
    if (bytes.size() - at < 12) return refused(ImageProblem::damaged);
    const std::uint32_t length = be32(bytes, at);
    const std::string_view type = bytes.substr(at + 4, 4);
    // The length is compared with what remains instead of being added to the position, so a huge
    // value cannot overflow. This has to come before the data and checksum are read.
    if (length > 0x7fffffffu || bytes.size() - at - 12 < length || !valid_chunk_type(type)) return refused(ImageProblem::damaged);
    const std::string_view data = bytes.substr(at + 8, length);
    if (crc32(bytes.substr(at + 4, 4 + length)) != be32(bytes, at + 8 + length)) return refused(ImageProblem::damaged);
    // Moves to the next chunk: a 13-byte IHDR at 8 puts the next one at 33.
    at += 12 + length;

    const bool first = header.empty();
    // Refuses both a file that starts with another chunk and a second IHDR, as the header is no
    // longer empty after the first.
    if (first != (type == "IHDR")) return refused(ImageProblem::damaged);
    if (type == "IHDR") {
      if (length != 13) return refused(ImageProblem::damaged);
      width = be32(data, 0);
      height = be32(data, 4);
      colour_type = image_bytes::byte_at(data, 9);
      // Compression and filter method have 0 as their only standard value; interlace may be 0 or
      // 1.
      const bool parses = valid_depth(colour_type, image_bytes::byte_at(data, 8)) && data[10] == 0 && data[11] == 0 &&
                          (data[12] == 0 || data[12] == 1);
      if (!parses) return refused(ImageProblem::damaged);
      if (!plausible_image_size(width, height)) return refused(ImageProblem::absurd_size);
      header.assign(data);
    } else if (type == "PLTE") {
      // A palette has three bytes per colour and at most 256 colours, hence 768, and must come
      // before the pixel data.
      if (seen_data || length == 0 || length % 3 != 0 || length > 768) return refused(ImageProblem::damaged);
      seen_palette = true;
      append_chunk(body, type, data);
    } else if (type == "IDAT") {
      seen_data = true;
      append_chunk(body, type, data);
    } else if (type == "IEND") {
      // Ends the walk, so bytes after IEND are not copied. The chunk itself is written anew below.
      ended = true;
    } else if (critical(type)) {
      return refused(ImageProblem::damaged);  // no decoder could show it
    } else if (type == "eXIf") {
      // Only the first eXIf counts; one that does not parse is taken as orientation 1, upright.
      if (!seen_exif) orientation = exif_orientation(data).value_or(1);
      seen_exif = true;
    } else if (std::find(kKeptAncillary.begin(), kKeptAncillary.end(), type) != kKeptAncillary.end()) {
      append_chunk(body, type, data);
    }
  }
  // Colour type 3 stores palette indexes, which mean nothing without a PLTE.
  if (!seen_data || (colour_type == 3 && !seen_palette)) return refused(ImageProblem::damaged);

  CleanImage image;
  image.mime_type = "image/png";
  image.bytes.append(kSignature);
  append_chunk(image.bytes, "IHDR", header);
  // Orientation 1 is what viewers assume anyway, so it needs no chunk. Otherwise the chunk goes
  // straight after the header, ahead of the pixel data.
  if (orientation != 1) append_chunk(image.bytes, "eXIf", orientation_only_exif(orientation));
  image.bytes += body;
  append_chunk(image.bytes, "IEND", "");
  const bool turned = orientation_swaps_sides(orientation);
  // The size is reported as shown, not as stored: 4000 by 3000 with orientation 6 becomes 3000 by
  // 4000. The header keeps the stored sides.
  image.width_px = turned ? height : width;
  image.height_px = turned ? width : height;
  // The problem value only fills its field here; a refusal differs by having no image.
  return {std::move(image), ImageProblem::not_png_or_jpeg};
}

}  // namespace quorl::cloud::files
