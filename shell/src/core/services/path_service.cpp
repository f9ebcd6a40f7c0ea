/*
 * Answers path calls from the page: text work on paths, and lookup of the user's folders from
 * environment variables. `call` handles commands in groups by the argument they read: first the
 * ones that take a list of parts, then the folder lookup, then those that take a single `path`.
 * Each branch finishes `done` once, with a value or a refusal. The only state is the app
 * identifier and the environment lookup, both set at construction, so calls don't depend on each
 * other.
 */
#include "core/services/path_service.h"

#include <filesystem>

#include "core/arguments.h"
#include "core/texts.h"

namespace quorl::shell {
namespace {

namespace fs = std::filesystem;

// All or nothing: one item that is not a string refuses the whole list. An empty array passes and
// gives an empty list.
Extracted<std::vector<std::string>> path_list(const Invocation& call) {
  const auto& args = call.args();
  auto bad = [&] {
    return Extracted<std::vector<std::string>>::refused(
        texts::invalid_argument(call.command, "paths", "expected a list of strings"));
  };
  // `contains` must come before `[]`: the arguments are const here, and reading a missing key of a
  // const JSON object is undefined.
  if (!args.is_object() || !args.contains("paths") || !args["paths"].is_array()) return bad();
  std::vector<std::string> out;
  for (const auto& item : args["paths"]) {
    if (!item.is_string()) return bad();
    out.push_back(item.get<std::string>());
  }
  return out;
}

// Follows the rules of `/=`: an absolute part discards what came before it, so "a", "/b", "c"
// gives "/b/c". Dot parts stay as they are: "a", "..", "b" gives "a/../b".
std::string joined(const std::vector<std::string>& parts) {
  fs::path out;
  for (const auto& part : parts) out /= part;
  return out.string();
}

}  // namespace

PathService::PathService(std::string app_identifier, EnvironmentLookup environment)
    : app_identifier_(std::move(app_identifier)), environment_(std::move(environment)) {}

std::optional<std::string> PathService::directory(std::string_view name) const {
  auto env = [&](const char* variable) { return environment_(variable); };
  const auto home = env("HOME");
  auto xdg = [&](const char* variable, const char* fallback) -> std::optional<std::string> {
    // A variable set to an empty text counts as unset. With HOME=/home/u and no XDG_CACHE_HOME,
    // the result is /home/u/.cache.
    if (auto value = env(variable); value && !value->empty()) return value;
    if (!home) return std::nullopt;
    return (fs::path(*home) / fallback).string();
  };
  // Passes a missing base through, so an app folder is never built on nothing.
  auto app = [&](std::optional<std::string> base) -> std::optional<std::string> {
    if (!base) return std::nullopt;
    return (fs::path(*base) / app_identifier_).string();
  };
  if (name == "Home") return home;
  if (name == "Temp") return env("TMPDIR").value_or("/tmp");
  if (name == "Cache") return xdg("XDG_CACHE_HOME", ".cache");
  if (name == "Config") return xdg("XDG_CONFIG_HOME", ".config");
  if (name == "Data" || name == "LocalData") return xdg("XDG_DATA_HOME", ".local/share");
  if (name == "AppCache") return app(xdg("XDG_CACHE_HOME", ".cache"));
  if (name == "AppConfig") return app(xdg("XDG_CONFIG_HOME", ".config"));
  if (name == "AppData" || name == "AppLocalData") return app(xdg("XDG_DATA_HOME", ".local/share"));
  if (name == "AppLog") {
    auto data = app(xdg("XDG_DATA_HOME", ".local/share"));
    if (!data) return std::nullopt;
    return (fs::path(*data) / "logs").string();
  }
  // An unknown name and a missing HOME look the same to the caller: no value.
  return std::nullopt;
}

void PathService::call(std::string_view command, Invocation& call, Completion& done) {
  auto reject = [&](const std::string& text) { done(Answer::reject(text)); };
  if (command == "join" || command == "resolve") {
    auto parts = path_list(call);
    if (!parts.ok()) return reject(parts.rejection());
    const auto& list = *parts;
    if (command == "join") return done(Answer::value(joined(list)));
    // With an error code, a failure such as an unreadable working folder comes back as a refusal
    // instead of an exception.
    std::error_code error;
    auto absolute = fs::absolute(fs::path(joined(list)), error);
    if (error) return reject("cannot resolve the path: " + error.message());
    // Normalising works on the text alone: the path need not exist and links are not followed.
    // From /w, "a/../b" gives /w/b.
    return done(Answer::value(absolute.lexically_normal().string()));
  }
  if (command == "resolve_directory") {
    auto directory_name = string_argument(call, "directory");
    if (!directory_name.ok()) return reject(directory_name.rejection());
    auto folder = directory(*directory_name);
    if (!folder) return reject("unknown directory " + *directory_name);
    const auto& args = call.args();
    // `path` is optional here; a value that is not a string is ignored and the folder alone is
    // answered.
    if (args.contains("path") && args["path"].is_string())
      return done(Answer::value((fs::path(*folder) / args["path"].get<std::string>()).string()));
    return done(Answer::value(*folder));
  }

  // From here on a string `path` is required before the command is looked at, so a command with
  // other arguments belongs above this line.
  auto path_argument = string_argument(call, "path");
  if (!path_argument.ok()) return reject(path_argument.rejection());
  const fs::path path(*path_argument);
  if (command == "is_absolute") return done(Answer::value(path.is_absolute()));
  if (command == "normalize") return done(Answer::value(path.lexically_normal().string()));
  if (command == "dirname") {
    // A bare name such as "a" has no parent and is refused, while "/" is its own parent.
    if (!path.has_parent_path()) return reject("the path has no parent");
    return done(Answer::value(path.parent_path().string()));
  }
  if (command == "extname") {
    const auto extension = path.extension().string();
    if (extension.empty()) return reject("the path has no extension");
    // The extension includes its dot, which is cut: "a.tar.gz" gives "gz". A name like ".profile"
    // has no extension.
    return done(Answer::value(extension.substr(1)));
  }
  if (command == "basename") {
    std::string base = path.filename().string();
    const auto& args = call.args();
    if (args.contains("ext") && args["ext"].is_string()) {
      const auto ext = args["ext"].get<std::string>();
      // The name must be longer than `ext`, so that cutting never leaves it empty: "a.txt" with
      // ".txt" gives "a", but ".txt" stays whole.
      if (!ext.empty() && base.size() > ext.size() && base.ends_with(ext))
        base.resize(base.size() - ext.size());
    }
    // A path that ends in a separator, such as "a/b/", has an empty file name.
    if (base.empty()) return reject("the path has no file name");
    return done(Answer::value(base));
  }
  reject(texts::command_not_found("plugin:path|" + std::string(command)));
}

}  // namespace quorl::shell
