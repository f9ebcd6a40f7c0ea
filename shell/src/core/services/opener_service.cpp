/*
 * Hands a URL from the page to the external opener once the command's scope allows it. The check
 * sees the URL with a root path added where it has none, while the opener gets the text as the
 * page sent it.
 */
#include "core/services/opener_service.h"

#include <algorithm>

#include "core/arguments.h"
#include "core/texts.h"

namespace quorl::shell {
namespace {

bool has_unsafe_characters(const std::string& url) {
  // Taken as unsigned, so bytes of 0x80 and above do not turn negative and count as control
  // characters.
  return std::any_of(url.begin(), url.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7f; });
}

// "https://host" and "https://host/" name the same page.
std::string with_root_path(const std::string& url) {
  const auto scheme_end = url.find("://");
  if (scheme_end == std::string::npos) return url;
  // The search starts past "://", whose own slashes would otherwise count as a path.
  if (url.find('/', scheme_end + 3) == std::string::npos) return url + "/";
  return url;
}

}  // namespace

bool opener_scope_permits(const CommandScope& scope, const std::string& url) {
  if (url.empty() || has_unsafe_characters(url)) return false;
  const std::string candidate = with_root_path(url);
  auto matches = [&](const std::string& pattern) { return matches_pattern(pattern, candidate); };
  // Deny goes first, so it beats any matching allow; an empty allow list permits nothing.
  if (std::any_of(scope.deny.begin(), scope.deny.end(), matches)) return false;
  return std::any_of(scope.allow.begin(), scope.allow.end(), matches);
}

OpenerService::OpenerService(const CommandScope& scope, ExternalOpener& opener)
    : scope_(scope), opener_(opener) {}

void OpenerService::call(std::string_view command, Invocation& call, Completion& done) {
  if (command != "open_url")
    return done(Answer::reject(texts::command_not_found("plugin:opener|" + std::string(command))));
  auto url = string_argument(call, "url");
  if (!url.ok()) return done(Answer::reject(url.rejection()));
  const auto& text = *url;
  if (!opener_scope_permits(scope_, text))
    return done(Answer::reject(std::string(texts::kUrlNotAllowed)));
  // An empty text from the opener means success.
  if (auto error = opener_.open_external(text); !error.empty())
    return done(Answer::reject("failed to open the URL: " + error));
  done(Answer::value(nullptr));
}

}  // namespace quorl::shell
