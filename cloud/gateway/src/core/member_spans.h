#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace quorl::cloud {

// One member of a JSON object as it stands in the object's text.
struct MemberSpan {
  std::string_view name;   // between its quotes, as written
  std::string_view text;   // from the name's opening quote to the value's last character
  std::string_view value;  // the value's text
};

// The top-level members of a JSON object's text, in order, duplicates included; for text already
// checked as one JSON object (it does not check it again). Nothing when a name is written with an
// escape: such a name is compared only once decoded, which is left to the database.
std::optional<std::vector<MemberSpan>> member_spans(std::string_view object);

}  // namespace quorl::cloud
