// The content type of a served asset, from the requested path and the bytes themselves.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/invocation.h"

namespace quorl::shell {

// The type the bytes declare by their signature (images, fonts, WebAssembly, ...), if any.
std::optional<std::string> sniff_content_type(const Bytes& body);
std::string content_type_for(std::string_view request_path, const Bytes& body);

}  // namespace quorl::shell
