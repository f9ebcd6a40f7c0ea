#include "settings.h"

#include <charconv>
#include <functional>
#include <map>
#include <sstream>

namespace quorl::cloud::files {
namespace {

template <typename T>
bool parse_number(const std::string& text, T min, T max, T& out) {
  T value{};
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < min || value > max) return false;
  out = value;
  return true;
}

bool parse_port(const std::string& text, std::uint16_t& out) {
  int port = 0;
  if (!parse_number(text, 0, 65535, port)) return false;
  out = static_cast<std::uint16_t>(port);
  return true;
}

std::vector<std::string> split_list(const std::string& text) {
  std::vector<std::string> items;
  std::stringstream stream(text);
  std::string item;
  while (std::getline(stream, item, ',')) {
    if (!item.empty()) items.push_back(item);
  }
  return items;
}

}  // namespace

FileSettingsResult parse_file_settings(const std::vector<std::string>& args) {
  FileSettingsResult result;
  FileSettings& s = result.settings;
  auto text = [](std::string& field) {
    return [&field](const std::string& v) {
      field = v;
      return !v.empty();
    };
  };
  auto integer = [](int& field, int min, int max) {
    return [&field, min, max](const std::string& v) { return parse_number(v, min, max, field); };
  };
  const std::map<std::string, std::function<bool(const std::string&)>> options = {
      {"port", [&](const std::string& v) { return parse_port(v, s.port); }},
      {"object-port", [&](const std::string& v) { return parse_port(v, s.object_port); }},
      {"database", text(s.database)},
      {"jwt-secret-file", text(s.jwt_secret_file)},
      {"signing-key-file", text(s.signing_key_file)},
      {"objects-dir", text(s.objects_dir)},
      {"allowed-origins", [&](const std::string& v) { s.allowed_origins = split_list(v); return true; }},
      {"max-file-bytes", [&](const std::string& v) {
         return parse_number<std::int64_t>(v, 1, 1ll << 40, s.max_file_bytes);
       }},
      {"url-seconds", integer(s.url_seconds, 10, 86400)},
      {"pool-size", integer(s.pool_size, 1, 500)},
      {"threads", integer(s.threads, 1, 1000)},
      {"statement-timeout-ms", integer(s.statement_timeout_ms, 0, 3600000)},
  };
  for (const auto& arg : args) {
    const auto eq = arg.find('=');
    if (arg.rfind("--", 0) != 0 || eq == std::string::npos) {
      result.error = "expected --name=value, got '" + arg + "'";
      return result;
    }
    const std::string name = arg.substr(2, eq - 2);
    const auto option = options.find(name);
    if (option == options.end()) {
      result.error = "unknown setting --" + name;
      return result;
    }
    if (!option->second(arg.substr(eq + 1))) {
      result.error = "bad value for --" + name;
      return result;
    }
  }
  const std::pair<const char*, const std::string*> required[] = {
      {"database", &s.database},
      {"jwt-secret-file", &s.jwt_secret_file},
      {"signing-key-file", &s.signing_key_file},
      {"objects-dir", &s.objects_dir},
  };
  for (const auto& [name, value] : required) {
    if (value->empty()) {
      result.error = std::string("missing setting --") + name;
      return result;
    }
  }
  return result;
}

}  // namespace quorl::cloud::files
