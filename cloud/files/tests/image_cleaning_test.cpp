// Product photos are cleaned before they are kept: the same pixels, nothing else the file carried,
// and a clear refusal for anything that is not a whole PNG or JPEG. Fixtures are encoded here
// with libpng and libjpeg, then given the metadata cameras and editors add.
#include <gtest/gtest.h>
#include <jpeglib.h>
#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <cstdlib>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "exif_orientation.h"
#include "product_image.h"

namespace quorl::cloud::files {
namespace {

// Unequal sides make a swapped width and height show: orientation 6 must turn 16 by 8 into 8 by
// 16.
constexpr unsigned kWidth = 16;
constexpr unsigned kHeight = 8;

// Texts planted in metadata: none may survive cleaning.
const std::vector<std::string> kSecrets = {"secret-author", "secret-xmp", "secret-comment", "secret-iptc",
                                           "secret-description", "secret-trailer", "secret-thumbnail"};

// High byte first, as PNG and JPEG store their numbers: 0x0112 becomes 01 12. Bits above the low
// 16 are dropped.
std::string be16(unsigned v) { return {static_cast<char>(v >> 8 & 0xff), static_cast<char>(v & 0xff)}; }
std::string be32(unsigned v) { return be16(v >> 16) + be16(v & 0xffff); }
std::string le16(unsigned v) { return {static_cast<char>(v & 0xff), static_cast<char>(v >> 8 & 0xff)}; }
// Low half first: 0x0112 becomes 12 01 00 00, the byte order that II announces in a TIFF header.
std::string le32(unsigned v) { return le16(v & 0xffff) + le16(v >> 16); }

// A little-endian EXIF record with a description and an orientation, as a phone writes it.
std::string camera_exif(unsigned orientation) {
  const std::string description = "secret-description";
  // The header is II, the number 42 (an asterisk) and the directory's offset, 8. The directory
  // then opens with its count of two entries.
  std::string tiff = std::string("II*\0", 4) + le32(8) + le16(2);
  // The count includes the closing NUL: 18 + 1 = 19. More than four bytes do not fit inside an
  // entry, so it holds an offset instead: 8 for the header, 2 for the count, 2 * 12 for the
  // entries and 4 for the next-directory link make 38.
  tiff += le16(0x010e) + le16(2) + le32(static_cast<unsigned>(description.size() + 1)) + le32(8 + 2 + 2 * 12 + 4);
  // A single 16-bit value fits in the entry's own four-byte field; the last le16 pads it.
  tiff += le16(0x0112) + le16(3) + le32(1) + le16(orientation) + le16(0);
  // The zero link ends the chain of directories and puts the text at offset 38. A further entry
  // would move it by 12, and the sum above has to follow.
  tiff += le32(0) + description + std::string(1, '\0');
  return tiff;
}

// PNG ------------------------------------------------------------------------------------------

std::string png_chunk(const std::string& type, const std::string& data) {
  // A PNG checksum covers the type and the data, while the length counts the data alone. With a
  // right checksum, a chunk cannot be dropped merely for being damaged.
  const std::string typed = type + data;
  return be32(static_cast<unsigned>(data.size())) + typed +
         be32(static_cast<unsigned>(crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size()))));
}

std::vector<std::uint8_t> test_pixels(unsigned channels) {
  std::vector<std::uint8_t> pixels(kWidth * kHeight * channels);
  // The pattern wraps at 256 and depends only on the index, so a caller can work out any pixel
  // again: byte 1 is 37, and byte 7 is 259 + 1 = 260, stored as 4.
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>(i * 37 + i / 7);
  return pixels;
}

std::string encode_png(png_uint_32 format) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = kWidth;
  image.height = kHeight;
  image.format = format;
  const auto pixels = test_pixels(PNG_IMAGE_PIXEL_CHANNELS(format));
  png_alloc_size_t size = 0;
  // Without a buffer libpng only reports how much room is needed. The second call writes the file
  // and sets size to the bytes really used.
  EXPECT_TRUE(png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr));
  std::string bytes(size, '\0');
  EXPECT_TRUE(png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels.data(), 0, nullptr));
  bytes.resize(size);
  return bytes;
}

// RGBA pixels of a PNG, or nothing when libpng cannot read it.
std::optional<std::vector<std::uint8_t>> decode_png(const std::string& bytes) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  // This first step reads the header and fills in the width and height that PNG_IMAGE_SIZE needs.
  // The output format must be set between the two steps.
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return std::nullopt;
  image.format = PNG_FORMAT_RGBA;
  std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return std::nullopt;
  return pixels;
}

// The signature takes 8 bytes and the IHDR chunk 4 for its length, 4 for its type, 13 of data and
// 4 of checksum, together 25. Chunks inserted here come before the image data, as sRGB and tRNS
// must.
constexpr std::size_t kAfterPngHeader = 8 + 25;

// An RGB PNG whose first pixel's colour is transparent, with its colour space and the metadata an
// editor adds.
std::string png_with_metadata() {
  std::string png = encode_png(PNG_FORMAT_RGB);
  // For an RGB image tRNS names one colour, with two bytes per sample even at 8 bits: here 0, 37
  // and 74.
  const auto pixel = test_pixels(3);
  // Literals with a NUL inside need their length spelled out: Author, the NUL and the text make 6
  // + 1 + 13 = 20. The zTXt text is plain rather than compressed, so a search for it succeeds if
  // the chunk survives.
  const std::string extra = png_chunk("sRGB", std::string(1, '\0')) + png_chunk("tRNS", be16(pixel[0]) + be16(pixel[1]) + be16(pixel[2])) +
                            png_chunk("tEXt", std::string("Author\0secret-author", 20)) +
                            png_chunk("iTXt", "XML:com.adobe.xmp" + std::string(5, '\0') + "<x:xmpmeta>secret-xmp</x:xmpmeta>") +
                            png_chunk("eXIf", camera_exif(6)) + png_chunk("tIME", be16(2024) + "\x05\x06\x07\x08\x09") +
                            png_chunk("zTXt", std::string("Comment\0\0", 9) + "secret-comment") + png_chunk("prVt", "secret-iptc");
  png.insert(kAfterPngHeader, extra);
  return png + "secret-trailer";
}

std::string with_png_size(std::string png, unsigned width, unsigned height) {
  // The IHDR data begin after 8 + 4 + 4 = 16 bytes. The first eight are the two sides; the other
  // five, from bit depth to interlacing, are kept.
  const std::string header = png.substr(16, 13);
  // Rebuilding the chunk renews its checksum, so a refusal comes from the size and not from a
  // mismatch.
  png.replace(8, 25, png_chunk("IHDR", be32(width) + be32(height) + header.substr(8)));
  return png;
}

// JPEG -----------------------------------------------------------------------------------------

struct JpegErrors {
  // Must stay the first member: libjpeg holds a pointer to it, which jpeg_fail casts back to the
  // whole struct.
  jpeg_error_mgr manager;
  std::jmp_buf escape;
};

// libjpeg does not allow error_exit to return, so the jump goes back to the setjmp of the running
// encoder or decoder.
void jpeg_fail(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->escape, 1); }
void jpeg_quiet(j_common_ptr, int) {}

std::string encode_jpeg(bool progressive) {
  jpeg_compress_struct info{};
  JpegErrors errors{};
  info.err = jpeg_std_error(&errors.manager);
  errors.manager.error_exit = jpeg_fail;
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // Must be set before the first libjpeg call that can fail, or jpeg_fail would have nowhere to
  // jump.
  if (setjmp(errors.escape)) {
    jpeg_destroy_compress(&info);
    ADD_FAILURE() << "libjpeg could not encode the fixture";
    return {};
  }
  jpeg_create_compress(&info);
  // libjpeg allocates this buffer and replaces it as it grows. It belongs to the caller
  // afterwards, hence the free once the bytes are copied.
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = kWidth;
  info.image_height = kHeight;
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  // The defaults follow from in_color_space, so that is set first; quality and progression come
  // after because they change the defaults.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 90, TRUE);
  if (progressive) jpeg_simple_progression(&info);
  jpeg_start_compress(&info, TRUE);
  auto pixels = test_pixels(3);
  // Writing a row moves next_scanline on, which ends the loop. A row is 16 * 3 = 48 bytes.
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = pixels.data() + info.next_scanline * kWidth * 3;
    jpeg_write_scanlines(&info, &row, 1);
  }
  // Finishing writes out what is still held back and sets buffer and size to their final values,
  // so both are read only after it.
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::string bytes(reinterpret_cast<char*>(buffer), size);
  std::free(buffer);
  return bytes;
}

// RGB pixels of a JPEG, or nothing when libjpeg cannot read it (warnings count as failures).
std::optional<std::vector<std::uint8_t>> decode_jpeg(const std::string& bytes) {
  jpeg_decompress_struct info{};
  JpegErrors errors{};
  info.err = jpeg_std_error(&errors.manager);
  errors.manager.error_exit = jpeg_fail;
  errors.manager.emit_message = jpeg_quiet;
  // Only the vector's contents change after setjmp, never the pointer a jump would see.
  const auto pixels = std::make_unique<std::vector<std::uint8_t>>();
  if (setjmp(errors.escape)) {
    jpeg_destroy_decompress(&info);
    return std::nullopt;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  // jpeg_read_header picks its own output colour space, so the choice must come after it and
  // before decompression starts.
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  // The output size is settled by jpeg_start_decompress, so the vector is sized only here, before
  // rows are read into it.
  pixels->resize(static_cast<std::size_t>(info.output_width) * info.output_height * 3);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = pixels->data() + static_cast<std::size_t>(info.output_scanline) * info.output_width * 3;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  const bool warned = errors.manager.num_warnings > 0;
  jpeg_destroy_decompress(&info);
  if (warned) return std::nullopt;
  return *pixels;
}

std::string jpeg_segment(unsigned marker, const std::string& data) {
  // The length counts its own two bytes but not the marker: the 14 letters of secret-comment give
  // 16.
  return std::string(1, '\xff') + static_cast<char>(marker) + be16(static_cast<unsigned>(data.size() + 2)) + data;
}

// A JPEG as a camera and an editor leave it: EXIF with orientation 6, XMP, IPTC, a comment, an
// extension thumbnail, an ICC profile, and bytes after the image.
std::string jpeg_with_metadata(bool progressive) {
  std::string jpeg = encode_jpeg(progressive);
  // The two bytes after the ICC_PROFILE name and its NUL say part 1 of 1. The profile's body is
  // filler, so the tests can show that it is kept, not that it describes a colour space.
  const std::string extra =
      jpeg_segment(0xe1, std::string("Exif\0\0", 6) + camera_exif(6)) +
      jpeg_segment(0xe1, std::string("http://ns.adobe.com/xap/1.0/\0", 29) + "<x:xmpmeta>secret-xmp</x:xmpmeta>") +
      jpeg_segment(0xe0, std::string("JFXX\0\x10", 6) + "secret-thumbnail") +
      jpeg_segment(0xed, std::string("Photoshop 3.0\0", 14) + "8BIM secret-iptc") +
      jpeg_segment(0xe2, std::string("ICC_PROFILE\0\x01\x01", 14) + std::string(128, '\x42')) +
      jpeg_segment(0xfe, "secret-comment");
  // The start marker takes 2 bytes; the JFIF segment takes 2 for its marker and 16 counted by its
  // length.
  jpeg.insert(2 + 18, extra);  // after the encoder's own JFIF header
  return jpeg + "secret-trailer";
}

std::string with_jpeg_size(std::string jpeg, unsigned width, unsigned height) {
  // FF C0 marks a baseline frame, so the file must come from encode_jpeg(false). Marker, length
  // and precision take 2 + 2 + 1 = 5 bytes before the size, and the height comes first, unlike in
  // PNG.
  const auto frame = jpeg.find("\xff\xc0");
  jpeg.replace(frame + 5, 4, be16(height) + be16(width));
  return jpeg;
}

// Neither decoder applies the EXIF orientation: the pixels come back as they are stored.
std::optional<std::vector<std::uint8_t>> decode(const std::string& bytes, const std::string& mime_type) {
  return mime_type == "image/png" ? decode_png(bytes) : decode_jpeg(bytes);
}

// The orientation a cleaned file still tells a viewer, 1 when none.
int orientation_of(const std::string& bytes) {
  const std::string png_exif = "eXIf";
  const std::string jpeg_exif("Exif\0\0", 6);
  auto at = bytes.find(png_exif);
  // The TIFF record starts right after the four letters of the chunk type. The signature test
  // keeps a chance match inside a JPEG from counting, and a record that cannot be read counts as
  // upright.
  if (at != std::string::npos && bytes.compare(0, 4, "\x89PNG") == 0) return exif_orientation(std::string_view(bytes).substr(at + 4)).value_or(1);
  at = bytes.find(jpeg_exif);
  if (at != std::string::npos) return exif_orientation(std::string_view(bytes).substr(at + jpeg_exif.size())).value_or(1);
  return 1;
}

bool holds_secret(const std::string& bytes) {
  for (const auto& secret : kSecrets) {
    if (bytes.find(secret) != std::string::npos) return true;
  }
  return false;
}

struct Kept {
  const char* name;
  std::string bytes;
  std::string mime_type;
  unsigned width_px, height_px;  // as displayed
  int orientation;
  std::vector<std::string> must_keep;  // colour and transparency information
};

std::vector<Kept> kept_fixtures() {
  std::string plain_progressive = encode_jpeg(true);
  // The same kind of record in big-endian order with one entry, orientation 3. That is a half
  // turn, so the sides are not swapped. The value fills the first two bytes of its field and the
  // padding follows.
  plain_progressive.insert(2 + 18, jpeg_segment(0xe1, std::string("Exif\0\0MM\0*", 10) + be32(8) + be16(1) + be16(0x0112) + be16(3) + be32(1) + be16(3) + be16(0) + be32(0)));
  // Orientation 6 is a quarter turn, so those fixtures list the height as their displayed width.
  return {
      {"an RGB PNG with transparency, text, XMP, EXIF and a time", png_with_metadata(), "image/png", kHeight, kWidth, 6, {"sRGB", "tRNS"}},
      {"a plain RGBA PNG", encode_png(PNG_FORMAT_RGBA), "image/png", kWidth, kHeight, 1, {}},
      {"a baseline JPEG with EXIF, XMP, IPTC, a comment and a thumbnail", jpeg_with_metadata(false), "image/jpeg", kHeight, kWidth, 6, {"ICC_PROFILE", "JFIF"}},
      {"a progressive JPEG with metadata", jpeg_with_metadata(true), "image/jpeg", kHeight, kWidth, 6, {"ICC_PROFILE"}},
      {"a progressive JPEG turned upside down (big-endian EXIF)", plain_progressive, "image/jpeg", kWidth, kHeight, 3, {}},
  };
}

TEST(ProductImageCleaning, KeepsThePixelsColoursAndOrientationAndNothingElse) {
  for (const auto& fixture : kept_fixtures()) {
    SCOPED_TRACE(fixture.name);
    const auto original = decode(fixture.bytes, fixture.mime_type);
    ASSERT_TRUE(original.has_value()) << "the fixture itself must decode";
    const auto result = clean_product_image(fixture.bytes);
    ASSERT_TRUE(result.image.has_value());
    const CleanImage& image = *result.image;
    EXPECT_EQ(image.mime_type, fixture.mime_type);
    EXPECT_EQ(image.width_px, fixture.width_px);
    EXPECT_EQ(image.height_px, fixture.height_px);
    EXPECT_EQ(orientation_of(image.bytes), fixture.orientation);
    // Pixels are compared as stored, so the cleaner may not turn the picture itself and must leave
    // that to the orientation. JPEG loses detail when encoded, so a second encoding would be
    // likely to show here.
    EXPECT_EQ(decode(image.bytes, image.mime_type), original) << "the picture changed";
    EXPECT_FALSE(holds_secret(image.bytes));
    for (const auto& kept : fixture.must_keep) EXPECT_NE(image.bytes.find(kept), std::string::npos) << kept;
    // Cleaning is a fixed point: a cleaned file comes back byte for byte.
    const auto again = clean_product_image(image.bytes);
    ASSERT_TRUE(again.image.has_value());
    EXPECT_EQ(again.image->bytes, image.bytes);
  }
}

TEST(ProductImageCleaning, RefusesWhatIsNotAWholePngOrJpeg) {
  const std::string png = encode_png(PNG_FORMAT_RGBA);
  const std::string jpeg = encode_jpeg(false);
  std::string png_bad_crc = png;
  // Six bytes on from the type's first letter is the third byte of compressed data. One bit
  // changes there while the stored checksum stays.
  png_bad_crc[png.find("IDAT") + 6] ^= 0x01;
  std::string jpeg_second_start = jpeg;
  jpeg_second_start.insert(2, "\xff\xd8");
  // The opening bytes decide between not_png_or_jpeg and the other two: FF D8 FF alone already
  // counts as a JPEG, only a damaged one. The cuts of 12 and 2 bytes remove exactly the IEND chunk
  // and the JPEG end marker. A side of 20000 is refused even with a single row, and 9000 by 9000
  // makes 81 million pixels.
  const struct {
    const char* name;
    std::string bytes;
    ImageProblem problem;
  } cases[] = {
      {"empty", "", ImageProblem::not_png_or_jpeg},
      {"a GIF", "GIF89a\x01\x00\x01\x00", ImageProblem::not_png_or_jpeg},
      {"a PNG signature with one letter wrong", "\x89PNX\r\n\x1a\n" + png.substr(8), ImageProblem::not_png_or_jpeg},
      {"a PNG signature alone", png.substr(0, 8), ImageProblem::damaged},
      {"a PNG cut inside its image data", png.substr(0, png.find("IDAT") + 10), ImageProblem::damaged},
      {"a PNG without its end", png.substr(0, png.size() - 12), ImageProblem::damaged},
      {"a PNG whose data fails its checksum", png_bad_crc, ImageProblem::damaged},
      {"a PNG of 100000 by 100000 pixels", with_png_size(png, 100000, 100000), ImageProblem::absurd_size},
      {"a PNG of 20000 by 1 pixels", with_png_size(png, 20000, 1), ImageProblem::absurd_size},
      {"a PNG with no width", with_png_size(png, 0, 8), ImageProblem::absurd_size},
      {"a JPEG start alone", "\xff\xd8\xff", ImageProblem::damaged},
      {"a JPEG with no scan", "\xff\xd8\xff\xd9", ImageProblem::damaged},
      {"a JPEG cut inside its scan", jpeg.substr(0, jpeg.size() - 40), ImageProblem::damaged},
      {"a JPEG without its end", jpeg.substr(0, jpeg.size() - 2), ImageProblem::damaged},
      {"a JPEG that starts twice", jpeg_second_start, ImageProblem::damaged},
      {"a JPEG of 60000 by 60000 pixels", with_jpeg_size(jpeg, 60000, 60000), ImageProblem::absurd_size},
      {"a JPEG of 9000 by 9000 pixels", with_jpeg_size(jpeg, 9000, 9000), ImageProblem::absurd_size},
  };
  for (const auto& c : cases) {
    const auto result = clean_product_image(c.bytes);
    EXPECT_FALSE(result.image.has_value()) << c.name;
    // The reason is checked as well as the refusal, so a file turned away for the wrong cause
    // fails the test.
    EXPECT_EQ(result.problem, c.problem) << c.name;
  }
}

// Damaged files of every kind: flipped bytes, cuts and stray bytes in the fixtures. None may crash
// the cleaner, and whatever it accepts is clean and stays as it is when cleaned again. (Copying a
// stretch of the file elsewhere is not among them: a text moved into the compressed picture data
// is picture data to any reader.)
TEST(ProductImageCleaning, DamagedFilesNeverCrashOrKeepText) {
  // The fixed seed repeats the same damage in each run with the same standard library, so a
  // reported round can be replayed.
  std::mt19937 random(20240506);
  const std::vector<std::string> sources = {png_with_metadata(), jpeg_with_metadata(false), jpeg_with_metadata(true)};
  int accepted = 0;
  for (int round = 0; round < 3000; ++round) {
    std::string bytes = sources[round % sources.size()];
    // The distribution includes both ends, hence n - 1. A zero n would wrap round to a huge range,
    // so the file must not be empty here.
    const auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
    switch (round % 3) {
      case 0:
        // Replaces one to four bytes; a new value may happen to equal the old one.
        for (std::size_t flips = 1 + pick(4); flips > 0; --flips) bytes[pick(bytes.size())] = static_cast<char>(pick(256));
        break;
      // Cuts at least one byte and can leave nothing at all.
      case 1: bytes.resize(pick(bytes.size())); break;
      default: {
        std::string noise(1 + pick(64), '\0');
        for (char& c : noise) c = static_cast<char>(pick(256));
        // The 1 to 64 stray bytes go in front of an existing byte, so they do not land after the
        // last one.
        bytes.insert(pick(bytes.size()), noise);
      }
    }
    const auto result = clean_product_image(bytes);
    // Refusing a damaged file is a valid outcome; only accepted files have more to prove.
    if (!result.image) continue;
    ++accepted;
    ASSERT_FALSE(holds_secret(result.image->bytes)) << "round " << round;
    const auto again = clean_product_image(result.image->bytes);
    ASSERT_TRUE(again.image.has_value()) << "round " << round;
    ASSERT_EQ(again.image->bytes, result.image->bytes) << "round " << round;
  }
  // Flips inside metadata that is left out anyway keep a file acceptable: the run saw both sides.
  EXPECT_GT(accepted, 0);
}

}  // namespace
}  // namespace quorl::cloud::files
