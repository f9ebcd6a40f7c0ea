#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace quorl::cloud {

enum class MemberNamesProblem { invalid, too_deep, not_object, too_many };

// The names of a JSON object's own members, in sorted order and each once, read without building
// the value: the whole text is checked as JSON, and nests at most `depth_limit` deep, but nothing
// of it is kept beyond the names. A procedure call's body may be tens of megabytes of whatever its
// author chose, and only the names decide which procedure it calls; the text itself goes on to the
// database as it came. More than `max_names` names are refused.
std::variant<std::vector<std::string>, MemberNamesProblem> object_member_names(std::string_view text, int depth_limit,
                                                                               std::size_t max_names);

}  // namespace quorl::cloud
