/*
 * Judges uploaded files by their first bytes, declared media type and original name. The functions
 * are independent and stateless; those that take the head of a file need only its first few bytes.
 */
#include "content_check.h"

#include <algorithm>
#include <cctype>

namespace quorl::cloud::files {
namespace {

constexpr std::string_view kPngSignature("\x89PNG\r\n\x1a\n", 8);
constexpr std::string_view kJpegStart("\xff\xd8\xff", 3);

bool ends_with_ignoring_case(std::string_view text, std::string_view suffix) {
  // The size test comes first because stepping back from the end of a shorter text would leave its
  // range. The casts matter because tolower is undefined for negative char values.
  return text.size() >= suffix.size() &&
         std::equal(suffix.begin(), suffix.end(), text.end() - static_cast<std::ptrdiff_t>(suffix.size()),
                    [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b)); });
}

}  // namespace

bool is_logo_type(std::string_view declared_type) { return declared_type == "image/png" || declared_type == "image/jpeg"; }

bool is_image_of_type(std::string_view head, std::string_view declared_type) {
  // substr shortens to what is there, so a head of fewer than 8 bytes, even an empty one, compares
  // unequal instead of failing.
  if (declared_type == "image/png") return head.substr(0, kPngSignature.size()) == kPngSignature;
  if (declared_type == "image/jpeg") return head.substr(0, kJpegStart.size()) == kJpegStart;
  return false;
}

// Accepts a bare type/subtype and lowercases it: "Image/PNG" gives "image/png". Parameters are not
// accepted, so "text/html; charset=utf-8" falls back to the default because ';' and the space are
// not token characters.
std::string media_type_or_default(std::string_view declared) {
  const auto token = [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || std::string_view("!#$&^_.+-").find(c) != std::string_view::npos;
  };
  const auto slash = declared.find('/');
  // Both sides of the slash must be non-empty. A second slash fails as well, since '/' is not a
  // token character.
  const bool plain = slash != std::string_view::npos && slash > 0 && slash + 1 < declared.size() && declared.size() <= 127 &&
                     std::all_of(declared.begin(), declared.begin() + static_cast<std::ptrdiff_t>(slash), token) &&
                     std::all_of(declared.begin() + static_cast<std::ptrdiff_t>(slash) + 1, declared.end(), token);
  if (!plain) return "application/octet-stream";
  std::string lower(declared);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

// Either sign is enough: "plan.DWG" passes by name whatever its first bytes are, and a head of
// "AC1015" passes under any name. The size test guards the reads of the first six bytes.
bool is_dwg(std::string_view head, std::string_view original_name) {
  // DWG files open with their format version: "AC1015", "AC1032", and "AC1.2" to "AC2.10" for the oldest.
  const bool version_tag = head.size() >= 6 && head.substr(0, 2) == "AC" && (head[2] == '1' || head[2] == '2') &&
                           std::all_of(head.begin() + 3, head.begin() + 6, [](char c) { return std::isdigit(static_cast<unsigned char>(c)) || c == '.'; });
  return version_tag || ends_with_ignoring_case(original_name, ".dwg");
}

}  // namespace quorl::cloud::files
