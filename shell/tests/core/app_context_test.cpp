// The application context: identity, the one window, the update feed and its checks.
#include <gtest/gtest.h>

#include "core/app_context.h"
#include "support.h"

namespace quorl::shell {
namespace {

using testing::kTestSettings;

// Builds a context that is expected to succeed. On a refusal it records the reason as a test
// failure and returns null, so the caller must check the pointer before using it. The assets are
// static, so their entries outlive every context returned from here.
std::unique_ptr<AppContext> built(const BuildSettings& settings) {
  static const auto assets = testing::page_only_assets();
  auto result = build_app_context(settings, assets->entries);
  if (auto* reason = std::get_if<std::string>(&result)) {
    ADD_FAILURE() << *reason;
    return nullptr;
  }
  return std::move(std::get<std::unique_ptr<AppContext>>(result));
}

// The counterpart of `built` for settings that should be refused: it returns the reason, or an
// empty string when the context was built. As the expected reasons are not empty, a wrongly
// accepted setting shows up as a mismatch.
std::string problem(const BuildSettings& settings) {
  static const auto assets = testing::page_only_assets();
  auto result = build_app_context(settings, assets->entries);
  auto* reason = std::get_if<std::string>(&result);
  return reason ? *reason : "";
}

TEST(AppContext, DescribesTheApplicationAndItsOneWindow) {
  auto context = built(kTestSettings);
  ASSERT_TRUE(context);
  EXPECT_EQ(context->package.product_name, "Quorl");
  EXPECT_EQ(context->package.version, "1.2.4");
  EXPECT_EQ(context->package.identifier, "app.quorl.test");
  EXPECT_EQ(context->package.description, "Quorl — desktop shell");
  ASSERT_EQ(context->windows.size(), 1u);
  const auto& w = context->windows[0];
  EXPECT_EQ(w.label, "main");
  EXPECT_EQ(w.title, "Quorl");
  EXPECT_EQ(w.page, "index.html");
  EXPECT_TRUE(w.create_at_start);
  EXPECT_EQ(std::make_pair(w.inner_width, w.inner_height), std::make_pair(1440, 900));
  EXPECT_EQ(std::make_pair(w.min_inner_width, w.min_inner_height), std::make_pair(1024, 700));
  // The flags are joined into one expectation, so a failure here tells that one of them is wrong
  // but not which.
  EXPECT_TRUE(w.resizable && w.maximizable && w.minimizable && w.closable && w.visible && w.focused && w.decorations);
  EXPECT_FALSE(w.fullscreen || w.maximized || w.always_on_top || w.zoom_hotkeys || w.incognito);
  EXPECT_FALSE(w.shell_drag_drop_handler);
  EXPECT_FALSE(w.background_throttling);
  EXPECT_EQ(context->updates.endpoints, std::vector<std::string>{kTestSettings.update_endpoint});
  EXPECT_EQ(context->updates.public_key.size(), 152u);
  // The same total that the allow-list test counts by provider, so a change to the granted
  // commands has to be made in both tests.
  EXPECT_EQ(context->allow_list.size(), 109u);
  EXPECT_FALSE(context->add_csp_header);
}

TEST(AppContext, RefusesMalformedSettings) {
  struct Case {
    const char* name;
    std::function<void(BuildSettings&)> change;
    const char* problem;
  };
  // Each case breaks one field and leaves the rest valid, so the reason can only come from that
  // field. `short key` drops to 151 characters and meets the length check, while `not base64`
  // swaps one character and keeps all 152, which takes it past the length to the alphabet check.
  // The icon case is one byte short of a full image.
  for (const Case& c : std::vector<Case>{
           {"http feed", [](auto& s) { s.update_endpoint = "http://r.example/latest.json"; },
            "the update endpoint must use HTTPS"},
           {"feed path", [](auto& s) { s.update_endpoint = "https://r.example/feed.json"; },
            "the update endpoint's path must be /latest.json"},
           {"short key", [](auto& s) { s.update_public_key.pop_back(); },
            "the update public key must be 152 characters of Base64"},
           {"not base64", [](auto& s) { s.update_public_key[10] = '*'; },
            "the update public key is not Base64"},
           {"no identifier", [](auto& s) { s.identifier.clear(); }, "the application identifier is empty"},
           {"site", [](auto& s) { s.site_pattern = "https://quorl.example"; },
            "the site pattern must be an HTTPS pattern ending in /*"},
           {"mailto", [](auto& s) { s.privacy_mailto = "privacy@quorl.example"; },
            "the privacy contact must be a mailto: address"},
           {"icon", [](auto& s) { s.window_icon_rgba = s.window_icon_rgba.first(kWindowIconBytes - 1); },
            "the default window icon must be a 32 × 32 RGBA image"},
       }) {
    // A fresh copy for each case keeps one case's damage out of the next.
    BuildSettings settings = kTestSettings;
    c.change(settings);
    EXPECT_EQ(problem(settings), c.problem) << c.name;
  }
}

TEST(MinisignKey, NeedsACommentLineAndAnEd25519KeyLine) {
  // The 152 letters pass both the length and the alphabet check and decode to 114 zero bytes, so
  // the refusal has to come from looking at the decoded text.
  EXPECT_EQ(minisign_public_key_problem(kTestSettings.update_public_key), "");
  // 152 characters of valid Base64 that do not hold a key file.
  EXPECT_EQ(minisign_public_key_problem(std::string(152, 'A')), "the update public key has no comment line");
}

}  // namespace
}  // namespace quorl::shell
