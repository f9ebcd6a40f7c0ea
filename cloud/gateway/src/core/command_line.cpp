/*
 * Helpers for reading settings at startup, reporting problems as text that is empty on success.
 * check_required looks through pointers when called, so it belongs after apply_options.
 */
#include "core/command_line.h"

#include <fstream>
#include <sstream>

namespace quorl::cloud {

std::string apply_options(const std::vector<std::string>& args, const std::map<std::string, OptionReader>& readers) {
  for (const auto& arg : args) {
    // The first '=' splits, so "--a=b=c" hands "b=c" to the reader of a.
    const auto eq = arg.find('=');
    if (arg.rfind("--", 0) != 0 || eq == std::string::npos) return "expected --name=value, got '" + arg + "'";
    const std::string name = arg.substr(2, eq - 2);
    const auto reader = readers.find(name);
    if (reader == readers.end()) return "unknown setting --" + name;
    // Readers run in argument order, and those before a bad argument have already taken effect.
    if (!reader->second(arg.substr(eq + 1))) return "bad value for --" + name;
  }
  return {};
}

std::string check_required(const std::vector<std::pair<const char*, const std::string*>>& required) {
  for (const auto& [name, value] : required) {
    if (value->empty()) return std::string("missing setting --") + name;
  }
  return {};
}

std::vector<std::string> split_list(const std::string& text) {
  std::vector<std::string> items;
  std::stringstream stream(text);
  std::string item;
  while (std::getline(stream, item, ',')) {
    // Blanks are kept: "a,, b" gives "a" and " b".
    if (!item.empty()) items.push_back(item);
  }
  return items;
}

std::optional<std::string> read_secret(const std::string& path) {
  std::ifstream file(path);
  std::string line;
  if (!file || !std::getline(file, line) || line.size() < 16) return std::nullopt;
  return line;
}

}  // namespace quorl::cloud
