// Driver of ./bench/run cloud-projects: a 20 MB project saved through the gateway with a patch of
// 20 operations, beside the same JSON inserted into a jsonb table through libpq; and a 64 MiB file
// up and back through the file service, beside writing and reading the same bytes as a plain file.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <functional>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <nlohmann/json.hpp>
#include <openssl/evp.h>

#include "db/connection.h"

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace bhttp = beast::http;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;
using nlohmann::json;

// Settings of one run, filled in main from name=value arguments. Paths are appended to backend and
// files by plain concatenation, as in o.backend + "rest/v1/projects", so both must end in a slash.
struct Options {
  std::string backend;  // http://127.0.0.1:PORT/
  std::string files;
  std::string key;
  std::string token;
  std::string user_id;
  std::string conninfo;
  std::string scratch;  // a folder for the plain file reference
  int rounds = 5;
  std::string only;  // "saves" or "files": one part alone, for a profiler
};

struct Url {
  std::string host;
  std::string port;
  std::string target;
};

Url parse_url(const std::string& url) {
  const auto rest = url.substr(url.find("//") + 2);
  const auto slash = rest.find('/');
  const auto authority = rest.substr(0, slash);
  const auto colon = authority.rfind(':');
  return {authority.substr(0, colon), authority.substr(colon + 1), slash == std::string::npos ? "/" : rest.substr(slash)};
}

struct Answer {
  unsigned status;
  std::string body;
};

// Opens a fresh connection for each call, so resolving and connecting are part of what the callers
// time. Network failures throw, while an HTTP error status comes back in the Answer for the caller
// to check.
Answer request(bhttp::verb method, const std::string& url, std::string body, const std::vector<std::pair<std::string, std::string>>& headers) {
  const Url u = parse_url(url);
  asio::io_context io;
  beast::tcp_stream stream(io);
  stream.connect(tcp::resolver(io).resolve(u.host, u.port));
  bhttp::request<bhttp::string_body> req{method, u.target, 11};
  req.set(bhttp::field::host, u.host);
  for (const auto& [name, value] : headers) req.set(name, value);
  req.body() = std::move(body);
  // Sets Content-Length from the body, so it has to come after the body is assigned and before the
  // write.
  req.prepare_payload();
  bhttp::write(stream, req);
  beast::flat_buffer buffer;
  buffer.reserve(64 * 1024);  // large answers in large reads
  bhttp::response_parser<bhttp::string_body> parser;
  // Not boost::none: Beast 1.74 takes any announced length as over an empty limit when the head
  // arrives on its own.
  parser.body_limit(std::numeric_limits<std::uint64_t>::max());
  bhttp::read(stream, buffer, parser);
  // The answer is already complete here, so an error from the shutdown, such as the peer having
  // closed first, changes nothing.
  beast::error_code ignored;
  stream.socket().shutdown(tcp::socket::shutdown_both, ignored);
  // Copies the body out of the parser; for a 64 MiB download that copy falls inside the measured
  // time.
  return {parser.get().result_int(), parser.get().body()};
}

// Sends the bearer token every time but the apikey header only on request: calls to the backend
// ask for it, calls to the file service do not.
Answer post_json(const std::string& url, const json& body, const Options& o, bool with_key) {
  std::vector<std::pair<std::string, std::string>> headers = {{"Content-Type", "application/json"}, {"Authorization", "Bearer " + o.token}};
  if (with_key) headers.emplace_back("apikey", o.key);
  return request(bhttp::verb::post, url, body.dump(), headers);
}

double seconds_since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Takes its values by copy because it sorts them, and needs at least one. An even count averages
// the two middle values: 4, 1, 3, 2 gives 2.5.
double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const auto n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// About 20 MB of devices with ports, the shape of a large project.
json synthetic_bundle(std::size_t target_bytes) {
  json devices = json::array();
  // Counts each device's text plus one for its comma. The loop stops once the target is reached,
  // so the result runs over by up to one device and the small outer object.
  std::size_t size = 0;
  for (int i = 0; size < target_bytes; ++i) {
    // Lays devices out in rows of 1000: i = 2345 gives x = 345 * 12.5 = 4312.5, y = 2 * 8.25 =
    // 16.5 and "Zona 25". The integer division happens before the multiplication by 8.25.
    json device = {{"id", "dev-" + std::to_string(i)}, {"label", "Dispositivo " + std::to_string(i)}, {"typeId", "cam-ip-4mp"},
                   {"x", i % 1000 * 12.5}, {"y", i / 1000 * 8.25}, {"zone", "Zona " + std::to_string(i % 40)}};
    json ports = json::array();
    for (int p = 0; p < 8; ++p) ports.push_back({{"id", "p" + std::to_string(p)}, {"label", "Porta " + std::to_string(p)}, {"type", "lan"}});
    device["ports"] = std::move(ports);
    size += device.dump().size() + 1;
    devices.push_back(std::move(device));
  }
  return {{"devices", std::move(devices)}, {"connections", json::array()}, {"lifecycle", {{"state", "engineering"}}}};
}

std::string sha256_hex(const std::string& bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  // Writes the high four bits first, so the byte 0xa7 becomes "a7" and the 32 bytes of a SHA-256
  // digest become 64 characters.
  for (unsigned i = 0; i < length; ++i) (hex += kHex[digest[i] >> 4]) += kHex[digest[i] & 15];
  return hex;
}

// Turns a failed check into an exception, which main prints before exiting with 1; one bad answer
// thus ends the run instead of skewing a median.
void require(bool condition, const std::string& what) {
  if (!condition) throw std::runtime_error(what);
}

// Median times in seconds of the measured path and of its reference.
struct Pair {
  double subject;
  double reference;
};

// The subject and its reference alternate, so that a busy machine weighs on both alike.
Pair alternate(int rounds, const std::function<double()>& subject, const std::function<double()>& reference) {
  // The two medians are taken separately, so they may come from different rounds.
  std::vector<double> a, b;
  for (int r = 0; r < rounds; ++r) {
    a.push_back(subject());
    b.push_back(reference());
  }
  return {median(a), median(b)};
}

const std::string kProjectId = "9e0b5a4c-1d2e-4f3a-8b7c-6d5e4f3a2b1c";

// Has to run before either part: the saves and the uploads both name this project. It starts with
// an empty bundle, which the first save replaces.
void create_project(const Options& o) {
  auto created = post_json(o.backend + "rest/v1/projects", {{"id", kProjectId}, {"owner_id", o.user_id}, {"name", "Bench"}, {"project_bundle", json::object()}, {"schema_version", 2}}, o, true);
  require(created.status == 201, "creating the project failed: " + created.body);
}

Pair bench_saves(const Options& o) {
  const json bundle = synthetic_bundle(20'000'000);
  // Dumped once and outside the timers; the reference insert sends this same text in every round.
  const std::string bundle_text = bundle.dump();
  // The patch upserts the first twenty devices with the values they already have in the bundle, so
  // patch and bundle agree.
  json operations = json::array();
  for (int i = 0; i < 20; ++i) {
    operations.push_back({{"op", "upsert"}, {"entityType", "device"}, {"entityId", bundle["devices"][i]["id"]}, {"value", bundle["devices"][i]}});
  }
  std::cout << "bundle: " << bundle_text.size() / 1e6 << " MB of JSON, patch of " << operations.size() << " operations\n";

  // Each save sends the revision it expects to find and takes the next one from the answer, so the
  // saves must run one after another.
  int revision = 1;
  quorl::cloud::db::Connection conn(o.conninfo);
  // The last argument false makes both settings last for the session rather than one transaction,
  // so the later inserts on this connection run as the same user.
  conn.exec("select set_config('role', 'authenticated', false), set_config('request.jwt.claims', $1, false)",
            {json{{"sub", o.user_id}, {"role", "authenticated"}}.dump()});
  const auto through_gateway = [&] {
    const json arguments = {{"p_project_id", kProjectId}, {"p_expected_revision", revision}, {"p_project_bundle", bundle},
                            {"p_schema_version", 2}, {"p_project_name", "Bench"}, {"p_client_id", "bench"}, {"p_client_type", "desktop"},
                            {"p_change_source", "manual_save"}, {"p_change_summary", {{"categories", {"devices"}}}},
                            {"p_patch_schema_version", 1}, {"p_patch_operations", operations}};
    // Building and dumping the arguments stays outside the timer; sending the roughly 20 MB and
    // waiting for the answer are inside.
    const std::string body = arguments.dump();
    const auto start = Clock::now();
    const auto answer = request(bhttp::verb::post, o.backend + "rest/v1/rpc/save_project_revision", body,
                                {{"Content-Type", "application/json"}, {"Authorization", "Bearer " + o.token}, {"apikey", o.key}});
    const double took = seconds_since(start);
    // Parsing without exceptions lets an error answer that is not JSON reach the check below,
    // whose message shows the start of that answer.
    const auto result = json::parse(answer.body, nullptr, false);
    require(answer.status == 200 && result.value("status", "") == "ok", "a save failed: " + answer.body.substr(0, 300));
    revision = result["new_revision"].get<int>();
    return took;
  };
  const auto through_libpq = [&] {
    const auto start = Clock::now();
    const auto outcome = conn.exec("insert into public.bench_bundles (data) values ($1::jsonb)", {bundle_text});
    const double took = seconds_since(start);
    require(std::holds_alternative<quorl::cloud::db::Rows>(outcome), "the reference insert failed");
    return took;
  };
  return alternate(o.rounds, through_gateway, through_libpq);
}

Pair bench_files(const Options& o) {
  std::string bytes(64u << 20, '\0');
  std::mt19937_64 random(7);
  // Fills the buffer in whole 8-byte words; 67,108,864 bytes divide evenly into 8,388,608 of them,
  // so no tail is left as zeros. The fixed seed gives the same bytes on every run.
  for (std::size_t i = 0; i + 8 <= bytes.size(); i += 8) {
    const auto word = random();
    std::memcpy(bytes.data() + i, &word, 8);
  }
  const std::string hash = sha256_hex(bytes);
  const std::string project_id = "9e0b5a4c-1d2e-4f3a-8b7c-6d5e4f3a2b1c";

  std::vector<double> up, finalize, down;
  // One round trip: ask for an upload address, put the bytes there, finalize with size and hash,
  // ask for a download address and fetch them. All steps share one start, and each step's time is
  // found by subtraction: marks at 1.0, 1.3 and 2.0 s give 1.0, 0.3 and 0.7 s.
  const auto through_service = [&] {
    const auto start = Clock::now();
    const auto issued = post_json(o.files + "upload", {{"projectId", kProjectId}, {"fileKind", "drawing_raster"}, {"mimeType", "image/png"}, {"originalName", "pianta.png"}, {"sizeBytes", bytes.size()}}, o, false);
    require(issued.status == 200, "/upload failed: " + issued.body);
    const auto upload = json::parse(issued.body);
    // The address comes from the service's answer and is used as it stands, with neither the token
    // nor the apikey header.
    const auto put = request(bhttp::verb::put, upload["uploadUrl"].get<std::string>(), bytes, {{"Content-Type", "image/png"}});
    require(put.status == 200, "the upload failed: " + put.body);
    up.push_back(seconds_since(start));
    const auto finalized = post_json(o.files + "finalize", {{"fileId", upload["fileId"]}, {"sizeBytes", bytes.size()}, {"contentHash", hash}}, o, false);
    require(finalized.status == 200, "/finalize failed: " + finalized.body);
    finalize.push_back(seconds_since(start) - up.back());
    const auto download = post_json(o.files + "download", {{"fileId", upload["fileId"]}}, o, false);
    require(download.status == 200, "/download failed: " + download.body);
    const auto got = request(bhttp::verb::get, json::parse(download.body)["downloadUrl"].get<std::string>(), "", {});
    // Read before the comparison below, so checking 64 MiB byte by byte is not charged to the
    // service.
    const double took = seconds_since(start);
    down.push_back(took - up.back() - finalize.back());
    require(got.status == 200 && got.body == bytes, "the file came back changed");
    return took;
  };
  int n = 0;
  const auto plain_file = [&] {
    const auto path = std::filesystem::path(o.scratch) / ("plain-" + std::to_string(n++));
    const auto start = Clock::now();
    // O_EXCL refuses a file that already exists, so a leftover from an earlier run in the same
    // folder stops the benchmark.
    const int out = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    // A short write counts as a failure and is not continued. The fsync is inside the timer, so
    // the reference pays for getting the data to storage and not just into the page cache.
    require(out >= 0 && ::write(out, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) && ::fsync(out) == 0, "writing the plain file failed");
    ::close(out);
    std::string back(bytes.size(), '\0');
    const int in = ::open(path.c_str(), O_RDONLY);
    require(in >= 0 && ::read(in, back.data(), back.size()) == static_cast<ssize_t>(back.size()), "reading the plain file failed");
    ::close(in);
    const double took = seconds_since(start);
    require(back == bytes, "the plain file came back changed");
    // Frees the space before the next round; the counter in the name still moves on.
    std::filesystem::remove(path);
    return took;
  };
  const auto result = alternate(o.rounds, through_service, plain_file);
  // These are medians of separate steps, so they need not add up to the median of the whole round
  // trip.
  std::printf("file service steps (medians): upload %.3f s, finalize %.3f s, download %.3f s\n", median(up), median(finalize), median(down));
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Splits at the first equals sign only, so a value may hold more of them:
    // --database=host=localhost dbname=x keeps "host=localhost dbname=x" whole.
    const auto eq = arg.find('=');
    const auto name = arg.substr(0, eq);
    const auto value = eq == std::string::npos ? "" : arg.substr(eq + 1);
    if (name == "--backend") o.backend = value;
    else if (name == "--files") o.files = value;
    else if (name == "--key") o.key = value;
    else if (name == "--token") o.token = value;
    else if (name == "--user-id") o.user_id = value;
    else if (name == "--database") o.conninfo = value;
    else if (name == "--scratch") o.scratch = value;
    else if (name == "--rounds") o.rounds = std::stoi(value);
    else if (name == "--only") o.only = value;
    else {
      std::cerr << "unknown argument " << arg << "\n";
      return 2;
    }
  }
  try {
    create_project(o);
    // A skipped part gets 0 over 1, so its ratio prints as 0 and nothing divides by zero.
    const auto saves = o.only == "files" ? Pair{0, 1} : bench_saves(o);
    const auto files = o.only == "saves" ? Pair{0, 1} : bench_files(o);
    // A ratio of times, so 2 means the gateway took twice as long as the reference. The goals are
    // printed beside the ratios but not compared with them, and the exit code does not depend on
    // them.
    const double save_ratio = saves.subject / saves.reference;
    const double file_ratio = files.subject / files.reference;
    std::printf("save of 20 MB with 20 operations: gateway %.3f s, libpq insert %.3f s (medians of %d)\n", saves.subject, saves.reference, o.rounds);
    std::printf("64 MiB file up and back: file service %.3f s, plain file %.3f s (medians of %d)\n", files.subject, files.reference, o.rounds);
    std::printf("cloud-projects: save_ratio=%.2f save_goal=2 file_ratio=%.2f file_goal=3\n", save_ratio, file_ratio);
  } catch (const std::exception& error) {
    std::cerr << "cloud-projects: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
