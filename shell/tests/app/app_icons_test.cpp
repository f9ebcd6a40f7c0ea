// The icons a package carries and the window's default icon, as rendered from the application icon.
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "core/app_context.h"

namespace quorl::shell::build {
extern const std::uint8_t kWindowIcon[];
}

namespace quorl::shell {
namespace {

const std::string kIcons = QUORL_ICONS_DIR;

TEST(AppIcons, EachPackageIconLoadsAtItsSize) {
  struct Case {
    const char* file;
    int side;
  };
  // ICO and ICNS hold several sizes; the toolkit's loaders pick the largest.
  for (const Case& c : {Case{"32x32.png", 32}, Case{"128x128.png", 128}, Case{"128x128@2x.png", 256},
                        Case{"icon.ico", 256}, Case{"icon.icns", 256}}) {
    GError* error = nullptr;
    GdkPixbuf* icon = gdk_pixbuf_new_from_file((kIcons + "/" + c.file).c_str(), &error);
    ASSERT_NE(icon, nullptr) << c.file << ": " << (error ? error->message : "");
    EXPECT_EQ(gdk_pixbuf_get_width(icon), c.side) << c.file;
    EXPECT_EQ(gdk_pixbuf_get_height(icon), c.side) << c.file;
    EXPECT_TRUE(gdk_pixbuf_get_has_alpha(icon)) << c.file;
    g_object_unref(icon);
  }
}

TEST(AppIcons, TheWindowIconHoldsTheSmallIconsPixels) {
  GdkPixbuf* small = gdk_pixbuf_new_from_file((kIcons + "/32x32.png").c_str(), nullptr);
  ASSERT_NE(small, nullptr);
  const guint8* pixels = gdk_pixbuf_read_pixels(small);
  const int stride = gdk_pixbuf_get_rowstride(small);
  int differing = 0;
  for (int y = 0; y < kWindowIconSide; ++y)
    for (int x = 0; x < kWindowIconSide * 4; ++x)
      differing += pixels[y * stride + x] != build::kWindowIcon[y * kWindowIconSide * 4 + x];
  EXPECT_EQ(differing, 0);
  g_object_unref(small);
  // The blue square with its transparent margin, not an empty image.
  const auto* corner = build::kWindowIcon;
  const auto* edge = build::kWindowIcon + (16 * kWindowIconSide + 2) * 4;
  EXPECT_EQ(corner[3], 0);
  EXPECT_EQ((std::array<int, 4>{edge[0], edge[1], edge[2], edge[3]}), (std::array<int, 4>{0x25, 0x63, 0xeb, 255}));
}

}  // namespace
}  // namespace quorl::shell
