/*
 * Builds a fresh WebKitSettings for a window: scripts on, developer tools as the caller says, and
 * script-opened windows and file-URL reach off. When the window declines background throttling,
 * the new object also goes through a walk over WebKit's feature list, which turns off the features
 * named in the table. The match is by identifier, so a name the running WebKit lacks is skipped
 * without an error.
 */
#include "platform/gtk/web_settings.h"

#include <array>
#include <string_view>

namespace quorl::shell::gtk {
namespace {

// WebKitGTK has no single switch for background throttling; these features together slow a
// hidden page's timers, animations and process.
constexpr std::array<std::string_view, 4> kThrottlingFeatures = {
    "HiddenPageDOMTimerThrottling", "HiddenPageCSSAnimationSuspension",
    "PageVisibilityBasedProcessSuppression", "DOMTimersThrottling"};

void disable_background_throttling(WebKitSettings* settings) {
  WebKitFeatureList* features = webkit_settings_get_all_features();
  for (gsize i = 0; i < webkit_feature_list_get_length(features); ++i) {
    WebKitFeature* feature = webkit_feature_list_get(features, i);
    const std::string_view id = webkit_feature_get_identifier(feature);
    for (auto name : kThrottlingFeatures)
      if (id == name) webkit_settings_set_feature_enabled(settings, feature, FALSE);
  }
  // The features are borrowed from the list, so its reference is dropped only after the loop.
  webkit_feature_list_unref(features);
}

}  // namespace

WebKitSettings* make_web_settings(const WindowSettings& window, bool developer_tools) {
  WebKitSettings* settings = webkit_settings_new();
  webkit_settings_set_enable_javascript(settings, TRUE);
  webkit_settings_set_enable_developer_extras(settings, developer_tools);
  webkit_settings_set_javascript_can_open_windows_automatically(settings, FALSE);
  webkit_settings_set_allow_file_access_from_file_urls(settings, FALSE);
  webkit_settings_set_allow_universal_access_from_file_urls(settings, FALSE);
  if (!window.background_throttling) disable_background_throttling(settings);
  return settings;
}

}  // namespace quorl::shell::gtk
