// The web view's settings for the main window.
#pragma once

#include <webkit2/webkit2.h>

#include "core/app_context.h"

namespace quorl::shell::gtk {

WebKitSettings* make_web_settings(const WindowSettings& window, bool developer_tools);

}  // namespace quorl::shell::gtk
