/*
 * Measures nesting in one pass with a counter instead of recursion, so the check itself cannot
 * exhaust the stack, and stops at the first bracket beyond the limit.
 */
#include "core/bounded_json.h"

namespace quorl::cloud {

bool nests_deeper_than(std::string_view text, int limit) {
  int depth = 0;
  bool in_string = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (in_string) {
      if (c == '\\') ++i;  // the escaped character, whatever it is, cannot end the string
      else if (c == '"') in_string = false;
      continue;
    }
    switch (c) {
      case '"': in_string = true; break;
      case '[':
      case '{':
        if (++depth > limit) return true;
        break;
      case ']':
      case '}':
        // Stray closing brackets must not push the count below zero and hide later nesting.
        if (depth > 0) --depth;
        break;
      default: break;
    }
  }
  return false;
}

}  // namespace quorl::cloud
