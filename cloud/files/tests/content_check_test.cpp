/*
 * Checks how uploaded content is told apart: logos by their leading bytes against the declared
 * type, media types by their plain form, and DWG drawings by content or file name.
 */
#include <gtest/gtest.h>

#include "content_check.h"

namespace quorl::cloud::files {
namespace {

// The explicit lengths keep the NUL bytes inside the literals, which would otherwise end the
// string.
const std::string kPng("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
const std::string kJpeg("\xff\xd8\xff\xe0\0\x10JFIF\0", 11);
const std::string kGif("GIF89a\x01\0\x01\0", 10);

TEST(ContentCheck, ALogoMustBeWhatItIsDeclared) {
  struct Case {
    const char* name;
    // The temporary from substr lives as long as the array only because braces bind it directly to
    // this reference. Giving Case a constructor would leave it dangling.
    const std::string& bytes;
    const char* declared;
    bool accepted;
  };
  const Case cases[] = {
      {"a PNG declared as PNG", kPng, "image/png", true},
      {"a JPEG declared as JPEG", kJpeg, "image/jpeg", true},
      {"a GIF declared as PNG", kGif, "image/png", false},
      {"a JPEG declared as PNG", kJpeg, "image/png", false},
      {"a PNG declared as GIF", kPng, "image/gif", false},
      {"a cut PNG signature", kPng.substr(0, 5), "image/png", false},
  };
  for (const auto& c : cases) EXPECT_EQ(is_image_of_type(c.bytes, c.declared), c.accepted) << c.name;
  EXPECT_TRUE(is_logo_type("image/jpeg"));
  EXPECT_FALSE(is_logo_type("image/svg+xml"));
}

TEST(ContentCheck, MediaTypesPassOnlyInTheirPlainForm) {
  EXPECT_EQ(media_type_or_default("Image/PNG"), "image/png");
  EXPECT_EQ(media_type_or_default("application/vnd.dwg"), "application/vnd.dwg");
  // Anything with parameters, a missing half, a second slash or a line break falls back to the
  // default.
  for (const char* odd : {"", "text", "/x", "text/", "text/html\r\nSet-Cookie: a=b", "text/html; charset=utf-8", "a/b/c"}) {
    EXPECT_EQ(media_type_or_default(odd), "application/octet-stream") << odd;
  }
}

TEST(ContentCheck, DwgDrawingsAreToldByTheirVersionTagOrName) {
  EXPECT_TRUE(is_dwg("AC1032\0\0\0", "pianta.bin"));
  EXPECT_TRUE(is_dwg("AC1.50xx", ""));
  EXPECT_TRUE(is_dwg("garbage", "Pianta.DWG"));
  // Starting with the letters AC is not enough without a version after them.
  EXPECT_FALSE(is_dwg("ACME drawing", "pianta.dxf"));
  EXPECT_FALSE(is_dwg(kPng, "logo.png"));
}

}  // namespace
}  // namespace quorl::cloud::files
