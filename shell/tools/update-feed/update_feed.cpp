// The local update feed: stands in for the maker's release server on this machine.
//
//   quorl-update-feed key STATE            makes the signing key on first use; prints the build
//                                          setting (Base64 of the public-key file)
//   quorl-update-feed publish STATE PACKAGE VERSION [NOTES_FILE [PACKAGES]]
//                                          signs a package and adds it as a release
//   quorl-update-feed serve STATE PORT [PACKAGES]
//                                          serves /latest.json (the newest release) and the
//                                          packages on 127.0.0.1
// PACKAGES is where releases are kept, STATE/packages unless given (tests keep theirs apart).
//
// The secret key stays in STATE/secrets (0700, the file 0600) and is never printed or logged.
#include <sys/stat.h>

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "core/updates/minisign.h"
#include "core/updates/release_feed.h"
#include "minisign_signing.h"

namespace fs = std::filesystem;
namespace http = boost::beast::http;
using boost::asio::ip::tcp;
using quorl::update_feed::SigningKey;

namespace {

// A file that cannot be opened gives empty text, not an error, so callers that must tell the two
// apart have to check first, as signing_key() does.
std::string read_text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Writes a temporary file beside the target and renames it over the target, so a reader finds the
// old content or the new one, never a half-written key.
void write_private(const fs::path& path, const std::string& text) {
  const auto temporary = path.string() + ".tmp";
  {
    // The mask applies while the file is being created, so it is never readable by others, not
    // even briefly. It belongs to the whole process and is put back at once.
    const mode_t previous = ::umask(077);
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    ::umask(previous);
    out << text;
    if (!out) throw std::runtime_error("cannot write " + temporary);
  }
  // A temporary file left by an earlier run keeps its old mode when truncated, so the mode is set
  // explicitly before the rename.
  fs::permissions(temporary, fs::perms::owner_read | fs::perms::owner_write);
  fs::rename(temporary, path);
}

// Loads the key, or makes and stores one on first use. A damaged file is an error and is not
// replaced: programs built with the old public key would refuse everything signed with a new one.
SigningKey signing_key(const fs::path& state) {
  const auto secrets = state / "secrets";
  const auto key_file = secrets / "update-signing.key";
  fs::create_directories(secrets);
  // Runs on every call, so an existing folder with wider permissions is narrowed too.
  fs::permissions(secrets, fs::perms::owner_all);
  if (fs::exists(key_file)) {
    auto key = quorl::update_feed::parse_secret_key_file(read_text(key_file));
    if (!key) throw std::runtime_error("the signing key in " + key_file.string() + " is damaged");
    return *key;
  }
  auto key = quorl::update_feed::generate_key();
  write_private(key_file, quorl::update_feed::secret_key_file(key));
  return key;
}

std::string now_iso() {
  const auto now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

// The order matters: package, signature, then the release description. latest_json() discovers
// releases by the description alone, so a new release shows up only once the files it points to
// are there. Publishing the same version again overwrites all three.
int publish(const fs::path& state, const fs::path& package, const std::string& version, const std::string& notes,
            const fs::path& packages) {
  const auto key = signing_key(state);
  fs::create_directories(packages);
  // The name must end in .tar.gz and contain no slash, or serve_one() will not hand the package
  // out.
  const std::string name = "quorl-" + version + "-linux-x86_64.tar.gz";
  fs::copy_file(package, packages / name, fs::copy_options::overwrite_existing);
  // Signs the copy in the packages folder, so the signature belongs to the very bytes that are
  // served.
  const auto signature = quorl::update_feed::sign_file(
      key, packages / name, "timestamp:" + std::to_string(std::time(nullptr)) + "\tfile:" + name + "\thashed");
  // The unnamed stream is closed at the end of the statement, so the signature is on disk before
  // the description is written.
  std::ofstream(packages / (name + ".minisig"), std::ios::binary) << signature;
  const nlohmann::json release{{"version", version}, {"notes", notes}, {"pub_date", now_iso()}, {"file", name}};
  std::ofstream(packages / ("release-" + version + ".json")) << release.dump(2);
  std::cout << "Published " << version << " (" << name << ")\n";
  return 0;
}

// The newest published release, as the feed answers it.
std::optional<std::string> latest_json(const fs::path& packages, const std::string& base_url) {
  std::optional<nlohmann::json> newest;
  if (!fs::exists(packages)) return std::nullopt;
  // The folder is read afresh for each request, so a release published while the server runs
  // appears without a restart. Directory order is unspecified, hence the comparison of every
  // entry.
  for (const auto& entry : fs::directory_iterator(packages)) {
    const auto name = entry.path().filename().string();
    if (!name.starts_with("release-") || !name.ends_with(".json")) continue;
    // Parsing without exceptions turns broken text into a discarded value, which is not an object,
    // so a half-written description is skipped and the request goes on.
    auto release = nlohmann::json::parse(read_text(entry.path()), nullptr, false);
    if (!release.is_object() || !release.contains("version")) continue;
    if (!newest || quorl::shell::updates::compare_versions(release["version"], (*newest)["version"]) > 0) newest = release;
  }
  if (!newest) return std::nullopt;
  const std::string file = (*newest)["file"];
  const auto signature = read_text(packages / (file + ".minisig"));
  // The feed carries the whole .minisig text, comment lines included, as one Base64 string. The
  // buffer has room for the terminating zero, which is cut off afterwards.
  std::string encoded(sodium_base64_ENCODED_LEN(signature.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(encoded.data(), encoded.size(), reinterpret_cast<const unsigned char*>(signature.data()),
                    signature.size(), sodium_base64_VARIANT_ORIGINAL);
  encoded.resize(encoded.size() - 1);
  nlohmann::json answer{{"version", (*newest)["version"]},
                        {"notes", (*newest)["notes"]},
                        {"pub_date", (*newest)["pub_date"]},
                        {"platforms", {{quorl::shell::updates::kPlatformKey, {{"url", base_url + "/packages/" + file}, {"signature", encoded}}}}}};
  return answer.dump();
}

// Handles one request and closes the connection when the socket goes out of scope. The arguments
// are taken by value because the function runs on a detached thread.
void serve_one(tcp::socket socket, fs::path packages, std::string base_url) {
  boost::beast::error_code ec;
  boost::beast::flat_buffer buffer;
  http::request<http::empty_body> request;
  http::read(socket, buffer, request, ec);
  if (ec) return;
  const std::string target(request.target());
  auto answer_text = [&](http::status status, const std::string& type, std::string body) {
    http::response<http::string_body> response{status, 11};
    response.set(http::field::content_type, type);
    response.set(http::field::cache_control, "no-store");
    response.body() = std::move(body);
    // Sets the content length from the body, so it must come after the body is filled in.
    response.prepare_payload();
    http::write(socket, response, ec);
  };
  if (request.method() != http::verb::get) return answer_text(http::status::method_not_allowed, "text/plain", "GET only\n");
  if (target == "/latest.json") {
    auto latest = latest_json(packages, base_url);
    if (!latest) return answer_text(http::status::not_found, "text/plain", "no release is published\n");
    return answer_text(http::status::ok, "application/json", *latest);
  }
  const std::string prefix = "/packages/";
  // A target without the prefix gives an empty name, which the check below refuses. The name is
  // used as sent, with no percent-decoding. Signatures and release descriptions lie in the same
  // folder but fail the .tar.gz test.
  const std::string name = target.starts_with(prefix) ? target.substr(prefix.size()) : std::string();
  // Plain file names only: nothing outside the packages folder is served.
  if (name.empty() || name.find('/') != std::string::npos || name.starts_with(".") || !name.ends_with(".tar.gz") ||
      !fs::is_regular_file(packages / name))
    return answer_text(http::status::not_found, "text/plain", "not found\n");
  http::response<http::file_body> response{http::status::ok, 11};
  // The body reads from the open file as it is written out, so a large package is not loaded into
  // memory.
  response.body().open((packages / name).c_str(), boost::beast::file_mode::scan, ec);
  if (ec) return answer_text(http::status::not_found, "text/plain", "not found\n");
  response.set(http::field::content_type, "application/gzip");
  response.prepare_payload();
  http::write(socket, response, ec);
}

int serve(const fs::path& state, unsigned short port, const fs::path& packages) {
  // The key itself is not used here; the call creates it on first use and stops the server early
  // if the file is damaged.
  signing_key(state);
  boost::asio::io_context io;
  tcp::acceptor acceptor(io, tcp::endpoint(boost::asio::ip::address_v4::loopback(), port));
  // With port 0 the system picks a free port, so the real number is read back for the URLs.
  const auto bound = acceptor.local_endpoint().port();
  const std::string base_url = "http://127.0.0.1:" + std::to_string(bound);
  // The acceptor is already listening, so a client can connect as soon as it sees this line. The
  // flush matters when the output is a pipe that another process reads.
  std::cout << "Update feed: " << base_url << "/latest.json" << std::endl;
  for (;;) {
    tcp::socket socket(io);
    acceptor.accept(socket);
    // Each connection gets its own thread and its own copies of the path and URL, so a slow
    // download does not hold up the next request. The loop ends only through an exception, which
    // main reports.
    std::thread(serve_one, std::move(socket), packages, base_url).detach();
  }
}

}  // namespace

// Exit status 0 is success, 1 a failure reported by exception and 2 a command or argument count
// that does not fit.
int main(int argc, char** argv) {
  try {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 2 && args[0] == "key") {
      std::cout << quorl::update_feed::public_key_setting(signing_key(args[1])) << "\n";
      return 0;
    }
    if (args.size() >= 4 && args.size() <= 6 && args[0] == "publish")
      return publish(args[1], args[2], args[3], args.size() >= 5 && !args[4].empty() ? read_text(args[4]) : std::string(),
                     args.size() == 6 ? fs::path(args[5]) : fs::path(args[1]) / "packages");
    if ((args.size() == 3 || args.size() == 4) && args[0] == "serve")
      return serve(args[1], static_cast<unsigned short>(std::stoi(args[2])),
                   args.size() == 4 ? fs::path(args[3]) : fs::path(args[1]) / "packages");
  } catch (const std::exception& error) {
    std::cerr << "quorl-update-feed: " << error.what() << "\n";
    return 1;
  }
  std::cerr << "usage: quorl-update-feed key STATE | publish STATE PACKAGE VERSION [NOTES_FILE [PACKAGES]] | serve STATE PORT [PACKAGES]\n";
  return 2;
}
